#pragma once

#include <QFont>
#include <QImage>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include <cstdlib>
#include <tuple>
#include <utility>

// The colours the editor paints, read back from the pixels of its view: what a reader sees,
// whatever the editor keeps them in.

// A font large enough for every glyph to have pixels of its full colour.
inline void UseLargeFont(QPlainTextEdit* edit)
{
    QFont font = edit->font();
    if (font.pixelSize() == 28)
        return;
    font.setPixelSize(28);
    edit->setFont(font);
    edit->document()->setDefaultFont(font);
    edit->setCursorWidth(0); // the caret is no ink of a character
}

inline QImage PaintedView(QPlainTextEdit* edit) { return edit->viewport()->grab().toImage(); }

// What PaintedColourAt gives for a character in view that has a glyph but shows no ink.
constexpr qint64 kNoInk = -2;

// The colour (0xBBGGRR) the character at a document position is painted in: the pixel of
// its box with the most ink, which a glyph of the large font covers whole. -1 for a blank,
// a break, or a character not wholly in view; kNoInk when it is in view and shows no ink.
inline qint64 PaintedColourAt(QPlainTextEdit* edit, const QImage& view, int position)
{
    const QChar c = edit->document()->characterAt(position);
    if (c.isSpace() || c == QChar::ParagraphSeparator || c.isNull())
        return -1;
    QTextCursor cursor(edit->document());
    cursor.setPosition(position);
    const QRect left = edit->cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect right = edit->cursorRect(cursor);
    if (left.top() != right.top() || right.left() - left.left() < 3)
        return -1;
    // A pixel in from each side: the neighbours' glyphs may reach over the edge.
    const QRect box(left.left() + 1, left.top(), right.left() - left.left() - 2, left.height());
    if (!view.rect().contains(box))
        return -1; // not wholly in view
    const QColor background = edit->palette().base().color();
    int most = 0;
    QRgb best = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = view.pixel(x, y);
            const int ink = std::abs(qRed(pixel) - background.red()) + std::abs(qGreen(pixel) - background.green())
                + std::abs(qBlue(pixel) - background.blue());
            if (ink > most)
                std::tie(most, best) = std::pair{ink, pixel};
        }
    if (most == 0)
        return kNoInk;
    return qint64(qRed(best)) | qint64(qGreen(best)) << 8 | qint64(qBlue(best)) << 16;
}

// The document positions [from, to) of what the view shows.
inline std::pair<int, int> DocumentRangeInView(QPlainTextEdit* edit)
{
    const int from = edit->cursorForPosition(QPoint(0, 0)).position();
    const int to = edit->cursorForPosition(QPoint(edit->viewport()->width(), edit->viewport()->height())).position();
    return {from, to};
}

// The first character in view, the selected text aside, that the editor paints in another
// colour than colourOf(document position) says, told as "position N painted X, not Y";
// empty when the view paints them all as they should be.
template <typename ColourOf>
QString PaintedMismatch(QPlainTextEdit* edit, ColourOf colourOf)
{
    UseLargeFont(edit);
    const QImage view = PaintedView(edit);
    const auto [from, to] = DocumentRangeInView(edit);
    const QTextCursor selection = edit->textCursor();
    for (int at = from; at < to; ++at) {
        if (at >= selection.selectionStart() && at < selection.selectionEnd())
            continue;
        const qint64 painted = PaintedColourAt(edit, view, at);
        const quint32 expected = colourOf(at);
        if (painted == kNoInk)
            return QStringLiteral("position %1 shows no ink").arg(at);
        if (painted >= 0 && quint32(painted) != expected)
            return QStringLiteral("position %1 painted %2, not %3")
                .arg(at)
                .arg(painted, 6, 16, QChar(u'0'))
                .arg(expected, 6, 16, QChar(u'0'));
    }
    return QString();
}
