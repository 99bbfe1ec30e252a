/*
 * Spells numbers and money amounts in Portuguese. NumeroPorExtenso cuts the number into groups of
 * three digits, words each with Group and adds its scale name. TExtenso::Text rounds its value to
 * cents, words the whole and cent parts separately through NumeroPorExtenso, and attaches the
 * words found in currency_.
 */
#include "platform/rtl/Extenso.h"

#include <cmath>

namespace rtl {

namespace {

const char* const kUnits[] = {"zero",     "um",     "dois",      "três",      "quatro",  "cinco",   "seis",
                              "sete",     "oito",   "nove",      "dez",       "onze",    "doze",    "treze",
                              "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kTens[] = {"",          "",         "vinte",   "trinta",  "quarenta",
                             "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kHundreds[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                 "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1..999 in words.
QString Group(int n) {
    // Exactly 100 is "cem"; "cento" from the table serves only 101 to 199.
    if (n == 100) return QStringLiteral("cem");
    QStringList parts;
    if (n >= 100) parts << QString::fromUtf8(kHundreds[n / 100]);
    const int rest = n % 100;
    // Below 20 each number has its own word; from 20 on, tens and units are joined: 234 gives
    // "duzentos e trinta e quatro".
    if (rest >= 20) {
        parts << QString::fromUtf8(kTens[rest / 10]);
        if (rest % 10) parts << QString::fromUtf8(kUnits[rest % 10]);
    } else if (rest > 0) {
        parts << QString::fromUtf8(kUnits[rest]);
    }
    return parts.join(QStringLiteral(" e "));
}

struct Scale {
    const char* singular;
    const char* plural;
};
// Index 1 thousands, 2 millions, ...
const Scale kScales[] = {{"", ""},
                         {"mil", "mil"},
                         {"milhão", "milhões"},
                         {"bilhão", "bilhões"},
                         {"trilhão", "trilhões"},
                         {"quatrilhão", "quatrilhões"}};

QString Word(const QStringList& words, int index) {
    // An index past the end of the list gives an empty string, so missing currency words are
    // simply left out.
    return words.value(index).trimmed();
}

// "words currency", leaving out a blank currency word.
QString WithCurrency(const QString& words, const QString& currency) {
    return currency.isEmpty() ? words : words + u' ' + currency;
}

}  // namespace

QString NumeroPorExtenso(qint64 number) {
    if (number == 0) return QStringLiteral("zero");
    if (number < 0) return QStringLiteral("menos ") + NumeroPorExtenso(-number);
    std::vector<int> groups;  // lowest first
    // 1234567 becomes {567, 234, 1}; the index of a group is also its index in kScales.
    for (qint64 n = number; n > 0; n /= 1000) groups.push_back(int(n % 1000));
    QString out;
    for (int i = int(groups.size()) - 1; i >= 0; --i) {
        const int g = groups[i];
        // Empty groups are silent: 1000000 says nothing for thousands or units.
        if (g == 0) continue;
        QString part;
        if (i == 1 && g == 1)
            part = QStringLiteral("mil");  // "mil", never "um mil"
        else if (i == 0)
            part = Group(g);
        else
            part = Group(g) + u' ' + QString::fromUtf8(g == 1 ? kScales[i].singular : kScales[i].plural);
        if (!out.isEmpty()) {
            // "e" before a last group below a hundred or of whole hundreds: "mil e cem", "mil e vinte".
            bool lastGroup = true;
            // A group is last when all lower ones are zero. 1100 gives "mil e cem", while 1234
            // gives "mil duzentos e trinta e quatro".
            for (int j = i - 1; j >= 0; --j)
                if (groups[j]) lastGroup = false;
            out += (lastGroup && (g < 100 || g % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(" ");
        }
        out += part;
    }
    return out;
}

QString TExtenso::Text() const {
    const long double scaled = std::fabs(static_cast<long double>(value_)) * 100;
    // Rounding the total before splitting lets cents carry: 1.999 becomes 200 cents, so whole is 2
    // and cents 0.
    const qint64 totalCents = static_cast<qint64>(std::floor(scaled + 0.5L));
    const qint64 whole = totalCents / 100;
    const int cents = int(totalCents % 100);
    QString out;
    // A zero whole part is spoken only when there are no cents either, so 0.50 gives just the
    // cents.
    if (whole > 0 || cents == 0) {
        QString words = NumeroPorExtenso(whole);
        // Whole millions and above take "de": "um milhão de reais".
        if (whole >= 1000000 && whole % 1000000 == 0 && !Word(currency_, 1).isEmpty())
            words += QStringLiteral(" de");
        // currency_ holds singular and plural of the unit at 0 and 1, of the cent at 2 and 3. Zero
        // takes the plural.
        out = WithCurrency(words, Word(currency_, whole == 1 ? 0 : 1));
    }
    if (cents > 0) {
        const QString centWords = WithCurrency(NumeroPorExtenso(cents), Word(currency_, cents == 1 ? 2 : 3));
        out = out.isEmpty() ? centWords : out + QStringLiteral(" e ") + centWords;
    }
    // Tested on the rounded total, so -0.001 reads as zero without "menos".
    if (value_ < 0 && totalCents > 0) out.prepend(QStringLiteral("menos "));
    return out;
}

}  // namespace rtl
