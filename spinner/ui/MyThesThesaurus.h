#pragma once

#include "Thesaurus.h"

#include <QByteArray>
#include <QString>

#include <memory>

class MyThes;

// Thesaurus on a MyThes index/data pair. Each meaning becomes one context: context word =
// its first synonym without a trailing "(...)" annotation, label = its part of speech
// (e.g. "(adj)"), list 1 = its synonyms with annotations kept (e.g. "ample (similar term)"),
// list number 1. Antonyms are left out. Text is converted from the data's own encoding
// (its first line, e.g. "UTF-8" or "ISO8859-1").
class MyThesThesaurus : public Thesaurus {
public:
    // Opens the given pair; missing or unreadable files make every lookup fail.
    MyThesThesaurus(const QString& indexPath, const QString& dataPath);
    ~MyThesThesaurus() override;

    // The program's own "Lexinor.adt" (data) with "Lexinor.idx" (index) in programFolder
    // when both are readable, else the system's /usr/share/mythes/th_en_US_v2.{idx,dat}.
    static std::unique_ptr<MyThesThesaurus> openDefault(const QString& programFolder);

    bool isOpen() const { return m_thes != nullptr; }
    bool lookup(const QString& word) override;

private:
    bool lookupExact(const QString& word);

    std::unique_ptr<MyThes> m_thes;
    QByteArray m_encoding;
};
