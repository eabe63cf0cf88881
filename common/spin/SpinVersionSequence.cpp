#include "SpinVersionSequence.h"

SpinVersionSequence::SpinVersionSequence(const QString& text) : m_text(text)
{
    read();
    m_choice.assign(m_tokens.size(), 0);
}

// A left-to-right scan with a stack of open braces, as the resolver pairs them. Each "{"
// becomes an Open step and each "|" or "}" of a token an EndAlternative step; braces that
// never close and their bars are turned back into text at the end.
void SpinVersionSequence::read()
{
    struct OpenBrace {
        std::uint32_t token;
        std::size_t step;     // its Open step
        std::size_t firstBar; // into bars
    };
    std::vector<OpenBrace> opens;
    std::vector<std::size_t> bars; // EndAlternative steps of the open braces' bars
    const qsizetype n = m_text.size();
    const QChar* in = m_text.constData();
    qsizetype runStart = 0;
    auto endRun = [&](qsizetype at) {
        if (at > runStart)
            m_steps.push_back({Step::Text, 0, runStart, at - runStart});
        runStart = at + 1;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i].unicode();
        if (c == u'{') {
            endRun(i);
            const auto token = std::uint32_t(m_tokens.size());
            m_tokens.emplace_back();
            opens.push_back({token, m_steps.size(), bars.size()});
            m_steps.push_back({Step::Open, token, i, 1});
        } else if (c == u'|' && !opens.empty()) {
            endRun(i);
            bars.push_back(m_steps.size());
            m_steps.push_back({Step::EndAlternative, opens.back().token, i, 1});
        } else if (c == u'}') {
            if (opens.empty())
                break; // a stray "}": it and the rest are the last run of text
            endRun(i);
            const OpenBrace open = opens.back();
            opens.pop_back();
            Token& token = m_tokens[open.token];
            token.firstAlternative = m_alternativeStarts.size();
            token.alternatives = std::uint32_t(bars.size() - open.firstBar + 1);
            m_alternativeStarts.push_back(open.step + 1);
            for (std::size_t b = open.firstBar; b < bars.size(); ++b)
                m_alternativeStarts.push_back(bars[b] + 1);
            bars.resize(open.firstBar);
            m_steps.push_back({Step::EndAlternative, open.token, i, 1});
            token.after = m_steps.size();
        }
    }
    endRun(n);
    for (const OpenBrace& open : opens)
        m_steps[open.step].kind = Step::Text;
    for (const std::size_t bar : bars)
        m_steps[bar].kind = Step::Text;
}

bool SpinVersionSequence::appendNext(QString& out)
{
    if (m_done)
        return false;
    m_used.clear();
    std::size_t i = 0;
    while (i < m_steps.size()) {
        const Step& step = m_steps[i];
        switch (step.kind) {
        case Step::Text:
            out.append(m_text.constData() + step.start, step.length);
            ++i;
            break;
        case Step::Open: {
            const Token& token = m_tokens[step.token];
            m_used.push_back(step.token);
            i = m_alternativeStarts[token.firstAlternative + m_choice[step.token]];
            break;
        }
        case Step::EndAlternative:
            i = m_tokens[step.token].after;
            break;
        }
    }
    advance();
    return true;
}

// Counts on like an odometer over the tokens the last version used, the last one fastest.
// A token that rolls over goes back to its first alternative, so every token not in use
// stands at 0 and starts there when a change further left brings it into use.
void SpinVersionSequence::advance()
{
    for (auto t = m_used.rbegin(); t != m_used.rend(); ++t) {
        if (m_choice[*t] + 1 < m_tokens[*t].alternatives) {
            ++m_choice[*t];
            return;
        }
        m_choice[*t] = 0;
    }
    m_done = true;
}
