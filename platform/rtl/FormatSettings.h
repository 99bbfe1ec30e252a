#pragma once
// Number and date format settings of the session. The plug-ins run on Brazilian Portuguese settings:
// decimal ",", thousands ".", dates "dd/mm/yyyy". The start-up sets the short date format again, as
// the host may have changed it.

#include <QString>
#include <QStringList>

namespace rtl {

struct TFormatSettings {
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = u'.';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QString CurrencyString = QStringLiteral("R$");
    // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int CurrencyFormat = 2;
    // 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", ..., 9 "-$ 1", ... 15 "(1 $)"
    int NegCurrFormat = 9;
    int CurrencyDecimals = 2;
    // Two-digit years are taken within this many years around today (0: always the current century).
    int TwoDigitYearCenturyWindow = 50;
    QStringList ShortMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};
    QStringList LongMonthNames = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                  "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    // Sunday first, as DayOfWeek counts.
    QStringList ShortDayNames = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    QStringList LongDayNames = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                "quinta-feira", "sexta-feira",   "sábado"};

    // The Brazilian Portuguese settings the system is written for.
    static TFormatSettings Brazil() { return TFormatSettings(); }
};

// The session's settings, used by every routine that is not given its own. Library-wide, like the
// original run time's; change it only at start-up (or in a test, restoring it after).
TFormatSettings& FormatSettings();

// Puts the session's settings back as they were when it was made (tests that change them).
class FormatSettingsRestorer {
public:
    FormatSettingsRestorer() : saved_(FormatSettings()) {}
    ~FormatSettingsRestorer() { FormatSettings() = saved_; }
    FormatSettingsRestorer(const FormatSettingsRestorer&) = delete;
    FormatSettingsRestorer& operator=(const FormatSettingsRestorer&) = delete;

private:
    TFormatSettings saved_;
};

}  // namespace rtl
