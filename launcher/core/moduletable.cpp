// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launcher/core/moduletable.h"

#include <QFileInfo>

namespace launcher {

using namespace Qt::StringLiterals;

namespace {

// The rows as the menus and the report screens show them; the report screen's name and its
// results file follow from the code.
QList<Module> buildTable()
{
    // Fields a row leaves out take the defaults of Module, so most rows get Courier New for their
    // results and no other font. Row 734 turns that default off with std::nullopt, and row 736
    // sets all three fonts. The & in a caption marks its access key, and within one menu no two
    // rows share a key: Prefix and Suffix uses P in the start menu but R in the report menu, where
    // Possessives has P. Keep the keys distinct when editing a caption.
    QList<Module> table{
        {.code = 731,
         .topic = u"Homonyms"_s,
         .startMenuName = u"Wordmere731HomonymsMenu"_s,
         .startMenuCaption = u"Wordmere 731 &Homonyms"_s,
         .reportMenuName = u"HomonymsMenu"_s,
         .reportMenuCaption = u"&Homonyms"_s,
         .reportCaption = u"Report Wordmere 731 Homonyms"_s,
         .programFile = u"731.exe"_s},
        {.code = 732,
         .topic = u"Antonyms"_s,
         .startMenuName = u"Wordmere732AntonymsMenu"_s,
         .startMenuCaption = u"Wordmere 732 &Antonyms"_s,
         .reportMenuName = u"AntonymsMenu"_s,
         .reportMenuCaption = u"&Antonyms"_s,
         .reportCaption = u"Report Wordmere 732 Antonyms"_s,
         .programFile = u"732"_s},
        {.code = 733,
         .topic = u"Synonyms"_s,
         .startMenuName = u"Wordmere733SynonymsMenu"_s,
         .startMenuCaption = u"Wordmere 733 &Synonyms"_s,
         .reportMenuName = u"SynonymsMenu"_s,
         .reportMenuCaption = u"&Synonyms"_s,
         .reportCaption = u"Report Wordmere 733 Synonyms"_s,
         .programFile = u"733"_s},
        {.code = 734,
         .topic = u"Syllables"_s,
         .startMenuName = u"Wordmere734SyllablesMenu"_s,
         .startMenuCaption = u"Wordmere 734 S&yllables"_s,
         .reportMenuName = u"SyllablesMenu"_s,
         .reportMenuCaption = u"S&yllables"_s,
         .reportCaption = u"Report Wordmere 734 Syllables"_s,
         .programFile = u"734"_s,
         .resultsFont = std::nullopt},
        {.code = 735,
         .topic = u"Prefix and Suffix"_s,
         .startMenuName = u"Wordmere735PrefixandSuffixMenu"_s,
         .startMenuCaption = u"Wordmere 735 &Prefix and Suffix"_s,
         .reportMenuName = u"PrefixandSuffixMenu"_s,
         .reportMenuCaption = u"P&refix and Suffix"_s,
         .reportCaption = u"Report 735 Wordmere Prefix and Suffix"_s,
         .programFile = u"735"_s},
        {.code = 736,
         .topic = u"Contractions"_s,
         .startMenuName = u"Wordmere736ContractionsMenu"_s,
         .startMenuCaption = u"Wordmere 736 &Contractions"_s,
         .reportMenuName = u"ContractionsMenu"_s,
         .reportMenuCaption = u"&Contractions"_s,
         .reportCaption = u"Report Wordmere 736 Contractions"_s,
         .programFile = u"736"_s,
         .reportScreenFont = CourierNew,
         .resultsFont = MsSansSerif,
         .reportButtonFont = MsSansSerif},
        {.code = 737,
         .topic = u"Possessives"_s,
         .startMenuName = u"Wordmere737PossessivesMenu"_s,
         .startMenuCaption = u"Wordmere 737 P&ossessives"_s,
         .reportMenuName = u"PossessivesMenu"_s,
         .reportMenuCaption = u"&Possessives"_s,
         .reportCaption = u"Report Wordmere 737 Possessives"_s,
         .programFile = u"737"_s},
        {.code = 738,
         .topic = u"Subjects and Predicates I"_s,
         .startMenuName = u"Wordmere738SubjectsandPredicatesIMenu"_s,
         .startMenuCaption = u"Wordmere 738 S&ubjects and Predicates I"_s,
         .reportMenuName = u"SubjectsAndPredicatesIMenu"_s,
         .reportMenuCaption = u"Sub&jects and Predicates I"_s,
         .reportCaption = u"Report Wordmere 738 Subject and Predicate I"_s,
         .programFile = u"738"_s},
        {.code = 739,
         .topic = u"Subjects and Predicates II"_s,
         .startMenuName = u"Wordmere739SubjectsAndPredicatesIIMenu"_s,
         .startMenuCaption = u"Wordmere 739 Subj&ects And Predicates II"_s,
         .reportMenuName = u"SubjectsAndPredicatesIIMenu"_s,
         .reportMenuCaption = u"Subjects and Pre&dicates II"_s,
         .reportCaption = u"Report Wordmere 739 Subject and Predicate II"_s,
         .programFile = u"739"_s},
        {.code = 740,
         .topic = u"Types of Sentences"_s,
         .startMenuName = u"Wordmere740TypesofSentenceMenu"_s,
         .startMenuCaption = u"Wordmere 740 &Types of Sentences"_s,
         .reportMenuName = u"TypesOfSentencesMenu"_s,
         .reportMenuCaption = u"&Types of Sentences"_s,
         .reportCaption = u"Report Wordmere 740 Types of Sentences"_s,
         .programFile = u"740"_s},
    };
    // The loop needs a non-const reference, since it fills the two fields the rows above leave
    // empty. Code 731 gives the screen "Report731" and the file "731.DAT".
    for (Module& module : table) {
        const QString number = QString::number(module.code);
        module.reportScreen = u"Report"_s + number;
        module.resultsFile = number + u".DAT"_s;
    }
    return table;
}

// Brings both spellings of a program name to one form, so that "733", "733.exe" and "733.EXE"
// compare equal. A name without the ending comes back unchanged.
QString withoutExe(const QString& name)
{
    // The 4 in chopped() is the length of ".exe"; the two must change together.
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return name.chopped(4);
    return name;
}

} // namespace

// Built from the code and topic alone, so it does not follow the report caption where that is
// worded differently, as in row 738.
QString Module::title() const
{
    // Each arg() fills the lowest numbered marker left, so the code must come before the topic.
    // With the topic last, a percent sign in it could not be taken for a marker.
    return QStringLiteral("Wordmere %1 %2").arg(code).arg(topic);
}

// Callers share one list and get a reference that stays valid until the static objects are
// destroyed at exit. The lookups below go through it too.
const QList<Module>& modules()
{
    // Built on the first call, not at program start, and the language guarantees that this happens
    // once even when several threads call at the same time.
    static const QList<Module> table = buildTable();
    return table;
}

// Scans the rows in order and returns a copy, so the caller's module does not depend on the table.
// A code with no row, such as 741, gives an empty optional, which callers must check before use.
std::optional<Module> moduleByCode(int code)
{
    for (const Module& module : modules()) {
        if (module.code == code)
            return module;
    }
    return std::nullopt;
}

// Compares names only and never looks at the disk, so the program need not exist. An empty name
// matches no row, as every row has a program file.
std::optional<Module> moduleForProgram(const QString& programName)
{
    // The directories go first, then the ending: "/opt/wordmere/731" becomes "731", and "./740"
    // becomes "740".
    const QString bare = withoutExe(QFileInfo(programName).fileName());
    for (const Module& module : modules()) {
        // The row's name is stripped as well, because row 731 stores "731.exe" while the others
        // have no ending. The whole name must match, so "7350" does not find module 735.
        if (withoutExe(module.programFile).compare(bare, Qt::CaseInsensitive) == 0)
            return module;
    }
    return std::nullopt;
}

} // namespace launcher
