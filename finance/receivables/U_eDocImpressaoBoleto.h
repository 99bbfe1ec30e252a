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
#include <QVariant>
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

// One call of GerarBoleto: its arguments, the titles under key 10 and the print flag it found.
struct TGerarBoletoRegistrado {
    QString origem, operacao;
    int opcaoValor = 0;
    QVariant dataBase;
    QString justificativa;
    bool regerar = false, enviar = false, somenteLinhaDigitavel = false;
    QList<double> titulos;
    bool imprimir = false;
    bool pelaTelaTituloReceber = false;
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

    // Set by the slip dialogs: print rather than preview, driven by the titles list; read afterwards:
    // the last generation found the certified configuration changed.
    bool Imprimir = false;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool VDivergenciaHomologacao = false;

    bool GerenciarGeracaoBoleto(TOperacaoBoleto operacao, bool enviar, bool somenteLinhaDigitavel);
    // Prints or previews the latest slip stored for the title; false when there is none.
    bool ImprimeBoletoGerado(double titulo, bool preview);
    // The slip of the title under key 10 of VELDA.CLAUSULA_IN: stored (origin "M") and shown ("V"),
    // printed ("I") or left for the e-mail ("N"); true when a slip was generated.
    bool GerarBoleto(const QString& origem, const QString& operacao, int opcaoValor, const QVariant& dataBase,
                     const QString& justificativa, bool regerar, bool enviar, bool somenteLinhaDigitavel);
    // Queues the e-mail that carries the title's slip; false when no notification is made.
    bool GerarNotificacaoEnvioBoleto(double titulo, bool enviar);

    static std::vector<TGeracaoBoletoRegistrada>& GeracoesRegistradas();
    static std::vector<TImpressaoBoletoRegistrada>& ImpressoesRegistradas();
    using TResposta = std::function<bool(const TGeracaoBoletoRegistrada&)>;
    static TResposta& Resposta();
    static std::vector<TGerarBoletoRegistrado>& GerarBoletoRegistrados();
    // When set, decides GerarBoleto's answer (it may throw, or set VDivergenciaHomologacao) before the
    // slip is stored.
    using TRespostaGerar = std::function<bool(TF_eDocImpressaoBoleto&, const TGerarBoletoRegistrado&)>;
    static TRespostaGerar& RespostaGerarBoleto();
    // GerarNotificacaoEnvioBoleto's answer (true when unset) and its calls.
    static std::function<bool(double titulo)>& RespostaNotificacao();
    static std::vector<double>& NotificacoesRegistradas();
};

extern TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto;
