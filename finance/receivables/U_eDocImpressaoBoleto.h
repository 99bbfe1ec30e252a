#pragma once
// TF_eDocImpressaoBoleto: the local bank-slip generator. Never shown: invoicing, the e-Doc managers and
// the receivable-title screens create it, set its public fields and ask it for the slips of the titles
// listed in VELDA.CLAUSULA_IN (key 9 the notes, key 10 the titles). Each slip gets its nosso número from
// the database, is filled per bank, rendered as a PDF, stored in VELDA_FIN.TITULO_RECEBER_BOLETO with its
// typed line on the title, e-mailed when asked, and printed or shown with the run's other slips.
// Accounts that use CobreBemX print through that component instead. Its Q_Duplicata holds the trade
// bills of the notes under key 8, printed by ppRpDuplicata.
//
// Files are written into a private folder of this form (owner only), removed when the form goes.

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "core/C_Filter.h"
#include "platform/cobranca/gbCobranca.h"
#include "platform/data/Query.h"
#include "platform/report/Report.h"

enum TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

// What a caller asked of GerenciarGeracaoBoleto, kept for the calling screens' checks.
struct TGeracaoBoletoRegistrada {
    QList<double> notas;     // SEQUENCIAL_NOTA_SAIDA under key 9, in order
    QList<double> notasNFe;  // ID_NOTA_FISCAL under key 7, in order
    TOperacaoBoleto operacao = opVisualizar;
    bool enviar = false;
    bool somenteLinhaDigitavel = false;
    bool faturamento = false;
    bool apenasSeNaoExistir = false;
    double empresa = 0;
    bool comGerenciadorEDoc = false;  // F_eDoc was there to consult
};

class TF_eDocImpressaoBoleto : public TFilter {
    Q_OBJECT
  public:
    explicit TF_eDocImpressaoBoleto(ui::Component* owner);
    ~TF_eDocImpressaoBoleto() override;
    QString ClassName() const override { return QStringLiteral("TF_eDocImpressaoBoleto"); }

    // 1: called by invoicing, the run never prints or shows its files.
    int Faturamento = 0;
    double Empresa = 0;
    // 1: the run's merged file goes to the printer; 0: it is opened on screen.
    int Imprimir = 1;
    // Not 0: the slip belongs to that credit-bureau item and is kept on it.
    double ID_SERASA_PEFIN_ITEM = 0;
    // Called from a receivable-title screen: failures are raised with their text, not shown.
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    // 1: titles with a stored slip are neither listed for printing nor mark the run for it.
    int EnviaBoletoApenasSeNaoExistir = 0;
    // The homologated configuration changed: no PDF was made for the slip.
    bool VDivergenciaHomologacao = false;
    QString V_PostoAgencia, V_DadosAgenciaBoleto, V_ObservacaoBoleto;

    ui::SpeedButton* b_Sair;
    ui::SpeedButton* b_Impressao;
    data::Query Q_Duplicata;
    report::Report ppRpDuplicata{QStringLiteral("ppRpDuplicata")};
    data::Query Q_Impressao_Boleto_Laser;
    data::Query Q_ParametrosFinanceiro, Q_Parametros, Q_DadosCedente, Q_AgenciaBoleto, Q_Observacao_Banco;
    data::Query qryDadosEmail, qryEntidade;
    cobranca::TgbTitulo gbBoleto;
    QString sql_boleto_laser, sql_boleto_avulso;
    QString Metodo_Faturamento, Calculo_Mora, Calculo_Multa;
    bool ObservacaoValorAbatimento = false;
    int ObservacaoDiasProtesto = 0;

    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel);
    bool GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor, const QVariant& DataBase,
                     const QString& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel);
    // The title's newest stored slip written back to a file; empty when the title has none. A slip that
    // exists but cannot be written raises.
    QString carregarBoleto(double SequencialTitulo);
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    bool ImprimeBoletosGerados(const QStringList& Boletos);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const QString& Caminho, bool Enviar);

    // The instruction lines kept with a slip: the observation cut at its sentences (a "." between two
    // digits ends none), else the slip's instruction lines; always eight, at most 70 characters each.
    static QStringList LinhasInstrucao(const QString& observacao, const QStringList& instrucoes);
    // The private folder of this form's files.
    QString PastaArquivos();

    // The invoicing's range check of the bank's slip numbers (TF_Faturamento::AcabouFaixaNN), which
    // shows its own warnings; installed by the invoicing when the library loads.
    using TAcabouFaixaNN = std::function<bool(const QVariant& CodigoBanco, const QVariant& SeqContaCorrente)>;
    static TAcabouFaixaNN& AcabouFaixaNN();

    // Every call of GerenciarGeracaoBoleto, oldest first.
    static std::vector<TGeracaoBoletoRegistrada>& GeracoesRegistradas();

    virtual void b_SairClick(ui::Component& sender);
    void FormShow(ui::Component& sender);

  private:
    // A failure: raised from a title screen, else an error dialog and a silent abort.
    [[noreturn]] void Falha(const QString& texto);
    bool ExisteBoletoGerado(double titulo);
    QString GeraNossoNumero();
    void PreencheBoleto(int OpcaoValor, QString& localPagamento, QStringList& linhas);
    QString ObservacaoComMarcadores(const QString& observacao, int flag, int OpcaoValor);
    bool GravaBoletoGerado(const QString& arquivo, const QString& origem, const QStringList& mensagens,
                           const QString& localPagamento, const QStringList& linhas, const QString& linhaDigitavel,
                           const QString& justificativa, const QVariant& valor, double titulo);
    void GerarBoletoCobreBemX();
    bool GerenciadorComPagina(bool nfse) const;
    void LogGerenciador(const QString& texto);

    double Seq_Titulo = 0;
    int Codigo_Banco = 0;
    QVariant Banco_Correspondente, conta_correspondente, banco_NN, sequencial_conta;
    QString NumeroBoletoTitulo;
    QString ObservacaoSubstituida;
    std::unique_ptr<QTemporaryDir> pasta_;
    // A file of the folder went to the desktop or the printer: they read it after the form is gone.
    bool pastaEntregue_ = false;
    bool Entrega(const QString& caminho, bool abre);
};

extern TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto;
