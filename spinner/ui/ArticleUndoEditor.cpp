#include "ArticleUndoEditor.h"

#include "ArticleSurface.h"
#include "TextDifference.h"


bool ArticleUndoEditor::saveContent(SnapshotContent& into)
{
    into.storeArticle(m_surface.text(), m_surface.colourStore());
    return true;
}

bool ArticleUndoEditor::loadContent(const SnapshotContent& from)
{
    const ArticleContent target = from.read();
    const TextDifference diff = FindTextDifference(m_surface.text(), target.text);
    if (diff.removed > 0 || !diff.inserted.isEmpty()) {
        m_surface.setSelStart(diff.start);
        m_surface.setSelLength(diff.removed);
        m_surface.replaceSelection(diff.inserted);
    }
    m_surface.setColourRuns(target.colours);
    return m_surface.text() == target.text;
}

bool ArticleUndoEditor::shows(const SnapshotContent& content) const
{
    return content.holdsText(m_surface.text());
}

int ArticleUndoEditor::firstVisibleLine() const { return m_surface.firstVisibleLine(); }

void ArticleUndoEditor::scrollLines(int lines)
{
    if (lines != 0)
        m_surface.scrollLines(lines);
}

qsizetype ArticleUndoEditor::selStart() const { return m_surface.selStart(); }

qsizetype ArticleUndoEditor::selLength() const { return m_surface.selLength(); }

void ArticleUndoEditor::setSelStart(qsizetype position) { m_surface.setSelStart(position); }

void ArticleUndoEditor::setSelLength(qsizetype length) { m_surface.setSelLength(length); }

void ArticleUndoEditor::beginUpdate() { m_surface.beginUpdate(); }

void ArticleUndoEditor::endUpdate() { m_surface.endUpdate(); }
