#pragma once
// CPF and CNPJ (CGC) check-digit tests of the check-digit components. Points, dashes, slashes and
// blanks are ignored; what remains must be 11 (CPF) or 14 (CNPJ) digits whose two check digits
// (modulo 11) match.
//
//   rtl::TCheckCGC check;
//   if (!check.Check(cnpj)) ...  // "CNPJ do Favorecido inválido !"

#include <QString>

namespace rtl {

bool CheckCPF(const QString& cpf);
bool CheckCGC(const QString& cnpj);

class TCheckCPF {
  public:
    bool Check(const QString& cpf) const { return CheckCPF(cpf); }
};

class TCheckCGC {
  public:
    bool Check(const QString& cnpj) const { return CheckCGC(cnpj); }
};

}  // namespace rtl
