#pragma once

#include "IncrementalHighlighter.h"
#include "TokenHighlighter.h"
#include "UniqueContentTally.h"

#include <QObject>
#include <QStringList>

#include <memory>

class ArticleSurface;
class PreparedArticle;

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

    // The whole pass and the count over the text the surface is about to take, worked out
    // in the background: the next highlight takes them over if the surface then holds just
    // that text, all black, in the same palette; otherwise it drops them and passes itself.
    void prepareWholePass(std::shared_ptr<PreparedArticle> prepared);
    // Whether the last highlight took a prepared pass.
    bool tookPreparedPass() const { return m_tookPrepared; }

private:
    bool takePrepared(const QStringList& palette);
    void apply(TokenStretch stretch);
    // Colours taken whole from a snapshot: the pass the edits since call for is made over
    // the colours before, and only where its result and the snapshot's differ is the
    // pass left to do.
    void adopted(const ColourStore& before, qsizetype from, qsizetype to);

    ArticleSurface& m_surface;
    QStringList m_palette;
    std::unique_ptr<IncrementalHighlighter> m_highlighter;
    UniqueContentTally m_tally;
    std::shared_ptr<PreparedArticle> m_prepared;
    bool m_tookPrepared = false;
    bool m_applying = false; // our own colour changes need no second look
};
