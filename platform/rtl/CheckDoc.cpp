#include "platform/rtl/CheckDoc.h"

#include <vector>

namespace rtl {

namespace {

// The digits of a formatted number; empty when anything but digits and separators is in it.
std::vector<int> Digits(const QString& text) {
    std::vector<int> digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.push_back(c.unicode() - '0');
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            return {};
    }
    return digits;
}

// Modulo-11 check digit over the first `count` digits with the given weights.
int CheckDigit(const std::vector<int>& digits, int count, const std::vector<int>& weights) {
    int sum = 0;
    for (int i = 0; i < count; ++i) sum += digits[size_t(i)] * weights[size_t(i)];
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

}  // namespace

bool CheckCPF(const QString& cpf) {
    const std::vector<int> d = Digits(cpf);
    if (d.size() != 11) return false;
    return CheckDigit(d, 9, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[9] &&
           CheckDigit(d, 10, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == d[10];
}

bool CheckCGC(const QString& cnpj) {
    const std::vector<int> d = Digits(cnpj);
    if (d.size() != 14) return false;
    return CheckDigit(d, 12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[12] &&
           CheckDigit(d, 13, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d[13];
}

}  // namespace rtl
