#pragma once
// TF_RRelatorioNotaPromissoria: one promissory note ("NOTA PROMISSÓRIA") per receivable title of the
// selection list 0 (VELDA.CLAUSULA_IN), on a half-page form: the due date and the amount in words
// filled with asterisks, the company as payee, the client as issuer, and below each note the titles
// whose receipts it stands for. The caller fills the selection, reopens Q_Relatorio and previews.

#include "core/U_Relatorio_Default.h"
#include "platform/data/Query.h"
#include "platform/rtl/Extenso.h"

class TF_RRelatorioNotaPromissoria : public TF_Relatorio_Default {
  public:
    TF_RRelatorioNotaPromissoria();

    data::Query Q_Relatorio;
    data::Query Q_Titulos;  // the receipts of the current note's title
    rtl::TExtenso Extenso1;  // money: real, reais, centavo, centavos
    rtl::TExtenso Extenso2;  // plain numbers: blank currency words

    report::Label* QRLabelData1;   // due date in words, two lines
    report::Label* QRLabelData2;
    report::Label* QRLabelValor1;  // amount in words, two lines
    report::Label* QRLabelValor2;
    report::Label* QRLabelReferente;
    report::SubReport* SubTitulos;

    // Wraps texto + 300 " *" at the first label's width in its font: line 1 and line 2, each with 80
    // more " *"; each is then cut at its own label's edge (Corta).
    static std::pair<QString, QString> Preenche(const QString& texto, const report::Label& rotulo);
    // The longest start of texto that fits the label in its font.
    static QString Corta(const QString& texto, const report::Label& rotulo);
    void Preview();

  private:
    void DetalheAntes();
};
