#pragma once

#include <QPlainTextEdit>

#include <utility>

class PlainTextArticleSurface;

// The article's text widget. Reports keys and clicks to its surface, keeps Tab for the
// article, sends clipboard keys through the surface and refuses input past the limit.
class ArticleEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    ArticleEdit(PlainTextArticleSurface& surface, QWidget* parent);

    // The document positions [from, to) of the lines in view.
    std::pair<int, int> visibleDocumentRange() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    void keyPressAcrossCuts(QKeyEvent* event);

    PlainTextArticleSurface& m_surface;
};
