#include "launcher/core/moduletable.h"

#include <QFileInfo>

namespace launcher {

namespace {

Module row(int code, const char* topic, const char* startMenuName, const char* startMenuCaption,
           const char* reportMenuName, const char* reportMenuCaption, const char* reportCaption,
           const char* programFile)
{
    const QString number = QString::number(code);
    return Module{
        code,
        QString::fromUtf8(topic),
        QString::fromUtf8(startMenuName),
        QString::fromUtf8(startMenuCaption),
        QString::fromUtf8(reportMenuName),
        QString::fromUtf8(reportMenuCaption),
        QStringLiteral("Report") + number,
        QString::fromUtf8(reportCaption),
        number + QStringLiteral(".DAT"),
        QString::fromUtf8(programFile),
    };
}

QList<Module> buildTable()
{
    return {
        row(731, "Homonyms", "Wordmere731HomonymsMenu", "Wordmere 731 &Homonyms", "HomonymsMenu",
            "&Homonyms", "Report Wordmere 731 Homonyms", "731.exe"),
        row(732, "Antonyms", "Wordmere732AntonymsMenu", "Wordmere 732 &Antonyms", "AntonymsMenu",
            "&Antonyms", "Report Wordmere 732 Antonyms", "732"),
        row(733, "Synonyms", "Wordmere733SynonymsMenu", "Wordmere 733 &Synonyms", "SynonymsMenu",
            "&Synonyms", "Report Wordmere 733 Synonyms", "733"),
        row(734, "Syllables", "Wordmere734SyllablesMenu", "Wordmere 734 S&yllables",
            "SyllablesMenu", "S&yllables", "Report Wordmere 734 Syllables", "734"),
        row(735, "Prefix and Suffix", "Wordmere735PrefixandSuffixMenu",
            "Wordmere 735 &Prefix and Suffix", "PrefixandSuffixMenu", "P&refix and Suffix",
            "Report 735 Wordmere Prefix and Suffix", "735"),
        row(736, "Contractions", "Wordmere736ContractionsMenu", "Wordmere 736 &Contractions",
            "ContractionsMenu", "&Contractions", "Report Wordmere 736 Contractions", "736"),
        row(737, "Possessives", "Wordmere737PossessivesMenu", "Wordmere 737 P&ossessives",
            "PossessivesMenu", "&Possessives", "Report Wordmere 737 Possessives", "737"),
        row(738, "Subjects and Predicates I", "Wordmere738SubjectsandPredicatesIMenu",
            "Wordmere 738 S&ubjects and Predicates I", "SubjectsAndPredicatesIMenu",
            "Sub&jects and Predicates I", "Report Wordmere 738 Subject and Predicate I", "738"),
        row(739, "Subjects and Predicates II", "Wordmere739SubjectsAndPredicatesIIMenu",
            "Wordmere 739 Subj&ects And Predicates II", "SubjectsAndPredicatesIIMenu",
            "Subjects and Pre&dicates II", "Report Wordmere 739 Subject and Predicate II", "739"),
        row(740, "Types of Sentences", "Wordmere740TypesofSentenceMenu",
            "Wordmere 740 &Types of Sentences", "TypesOfSentencesMenu", "&Types of Sentences",
            "Report Wordmere 740 Types of Sentences", "740"),
    };
}

QString withoutExe(const QString& name)
{
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return name.chopped(4);
    return name;
}

} // namespace

QString Module::title() const
{
    return QStringLiteral("Wordmere %1 %2").arg(code).arg(topic);
}

const QList<Module>& modules()
{
    static const QList<Module> table = buildTable();
    return table;
}

std::optional<Module> moduleByCode(int code)
{
    for (const Module& module : modules()) {
        if (module.code == code)
            return module;
    }
    return std::nullopt;
}

std::optional<Module> moduleForProgram(const QString& programName)
{
    const QString bare = withoutExe(QFileInfo(programName).fileName());
    for (const Module& module : modules()) {
        if (withoutExe(module.programFile).compare(bare, Qt::CaseInsensitive) == 0)
            return module;
    }
    return std::nullopt;
}

} // namespace launcher
