#pragma once
// TF_eDocImpressaoBoleto: the bank-slip generation of the outgoing notes listed under key 9 of
// VELDA.CLAUSULA_IN. The invoicing creates it as an application form, sets Faturamento and Empresa and
// asks for the slips' digitable line; it is never shown there.
//
// In this build the generation gives each receivable title of those notes its digitable line and keeps
// a record of every call (the notes, the arguments and whether the e-Doc manager was open), which the
// calling screens' tests read.

#include <QList>
#include <vector>

#include "core/C_Single_Form5.h"

enum TOperacaoBoleto { opVisualizar, opImprimir, opEnviar };

struct TGeracaoBoletoRegistrada {
    QList<double> notas;  // SEQUENCIAL_NOTA_SAIDA under key 9, in order
    TOperacaoBoleto operacao = opVisualizar;
    bool enviar = false;
    bool somenteLinhaDigitavel = false;
    bool faturamento = false;
    double empresa = 0;
    bool comGerenciadorEDoc = false;  // F_eDoc was there to consult
};

class TF_eDocImpressaoBoleto : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_eDocImpressaoBoleto(ui::Component* owner);
    ~TF_eDocImpressaoBoleto() override;
    QString ClassName() const override { return QStringLiteral("TF_eDocImpressaoBoleto"); }

    bool Faturamento = false;
    double Empresa = 0;

    bool GerenciarGeracaoBoleto(TOperacaoBoleto operacao, bool enviar, bool somenteLinhaDigitavel);

    static std::vector<TGeracaoBoletoRegistrada>& GeracoesRegistradas();
};

extern TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto;
