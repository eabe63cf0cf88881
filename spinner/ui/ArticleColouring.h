#pragma once

#include "IncrementalHighlighter.h"
#include "UniqueContentTally.h"

#include <QObject>
#include <QStringList>

#include <memory>

class ArticleSurface;

// The token colours and the unique-content figure of the article, worked out again after
// each edit only where the edit can change them: the surface reports every edit and every
// colour change, and a pass recolours the stretch those reach.
class ArticleColouring final : public QObject {
    Q_OBJECT
public:
    explicit ArticleColouring(ArticleSurface& surface);
    ~ArticleColouring() override;

    // Colours the article's tokens by depth as the whole-document pass would.
    void highlight(const QStringList& palette);
    // UniqueContentPercent of the article.
    float percent();

private:
    ArticleSurface& m_surface;
    QStringList m_palette;
    std::unique_ptr<IncrementalHighlighter> m_highlighter;
    UniqueContentTally m_tally;
    bool m_applying = false; // our own colour changes need no second look
};
