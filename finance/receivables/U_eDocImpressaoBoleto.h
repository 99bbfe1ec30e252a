#pragma once
// TF_eDocImpressaoBoleto: the bank-slip generation of the outgoing notes listed under key 9 of
// VELDA.CLAUSULA_IN (key 7 the NF-e ids of an e-Doc run). The invoicing and the e-Doc manager create it
// as an application form, set Empresa (and Faturamento) and ask for the slips; it is never shown there.
// Its Q_Duplicata holds the trade bills of the notes under key 8, printed by ppRpDuplicata.
//
// In this build the generation gives each receivable title of those notes its digitable line and keeps
// a record of every call (the notes, the arguments and whether the e-Doc manager was open), which the
// calling screens' tests read; Resposta, when a test sets it, gives the generation's result.

#include <QList>
#include <functional>
#include <vector>

#include "core/C_Single_Form5.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"

enum TOperacaoBoleto { opVisualizar, opImprimir, opEnviar, opReenviar };

struct TGeracaoBoletoRegistrada {
    QList<double> notas;      // SEQUENCIAL_NOTA_SAIDA under key 9, in order
    QList<double> notasNFe;   // ID_NOTA_FISCAL under key 7, in order
    TOperacaoBoleto operacao = opVisualizar;
    bool enviar = false;
    bool somenteLinhaDigitavel = false;
    bool faturamento = false;
    bool apenasSeNaoExistir = false;
    double empresa = 0;
    bool comGerenciadorEDoc = false;  // F_eDoc was there to consult
};

struct TImpressaoBoletoRegistrada {
    double titulo = 0;
    bool preview = false;
};

class TF_eDocImpressaoBoleto : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_eDocImpressaoBoleto(ui::Component* owner);
    ~TF_eDocImpressaoBoleto() override;
    QString ClassName() const override { return QStringLiteral("TF_eDocImpressaoBoleto"); }

    bool Faturamento = false;
    double Empresa = 0;
    // False sends every slip again; true only the slips not generated yet.
    bool EnviaBoletoApenasSeNaoExistir = false;

    data::Query Q_Duplicata;
    report::Report ppRpDuplicata{QStringLiteral("ppRpDuplicata")};

    bool GerenciarGeracaoBoleto(TOperacaoBoleto operacao, bool enviar, bool somenteLinhaDigitavel);
    // Prints or previews the slip already generated for the title.
    bool ImprimeBoletoGerado(double titulo, bool preview);

    static std::vector<TGeracaoBoletoRegistrada>& GeracoesRegistradas();
    static std::vector<TImpressaoBoletoRegistrada>& ImpressoesRegistradas();
    using TResposta = std::function<bool(const TGeracaoBoletoRegistrada&)>;
    static TResposta& Resposta();
};

extern TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto;
