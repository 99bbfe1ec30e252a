#pragma once
// TF_Rel_Nota_Avulsa_Certificado_Inspecao: "Parâmetros de Impressão do Certificado / Guia", the
// certificate and transit-guide print parameters of one stand-alone note. The user chooses guide or
// certificate, types the seal, transport and observation data and previews or prints: the screen opens
// its report query for the note, sets the page of RDprint1 from the configured layout's name, opens the
// job, calls the layout through the typed table of certificate exports and closes the job.
//
// The e-Doc manager creates it once per selected NF-e, positioned on that NF-e; the screen keeps the
// note it prints (DefineNota serves other openers). Without one it prints the stand-alone note screen's
// current note; with neither there is nothing to print.

#include <QString>
#include <memory>

#include "core/C_Print_Form.h"
#include "core/U_Exportacoes.h"
#include "printing/certificates/U_ImpressaoCertificadoGuia.h"

namespace data {
class Dataset;
class Query;
}  // namespace data
namespace textprint {
class TRDprint;
}
namespace ui {
class Edit;
class Label;
class Memo;
class NumEdit;
class RadioGroup;
class TimeEdit;
}  // namespace ui

// The note a certificate or guide is printed for.
struct NotaCertificado {
    bool definida = false;
    double sequencial = 0;  // VELDA_MAT.NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA
    double numero = 0;      // NOTA_SAIDA
    double empresa = 0;     // CODIGO_EMPRESA
    QString nomeEmpresa;    // RAZAO_SOCIAL of the company
    QString cidade;         // the company's city, " - ", state
};

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Print_Form {
    Q_OBJECT
  public:
    // notas: the caller's NF-e selection positioned on the note to print (SEQUENCIAL_NOTA,
    // NUMERO_DOCUMENTO, CODIGO_EMPRESA), or null.
    explicit TF_Rel_Nota_Avulsa_Certificado_Inspecao(ui::Component* owner = nullptr,
                                                     data::Dataset* notas = nullptr);
    ~TF_Rel_Nota_Avulsa_Certificado_Inspecao() override;
    QString ClassName() const override { return QStringLiteral("TF_Rel_Nota_Avulsa_Certificado_Inspecao"); }

    enum { kGuiaTransito = 0, kCertificadoSanitario = 1 };

    ui::Label* LblSerie;
    ui::Edit* edSerie;
    ui::Label* LblGraus;
    ui::Edit* edGrau1;
    ui::Edit* edGrau2;
    ui::Label* LblVias;
    ui::NumEdit* edVias;
    ui::Label* LblHoraLacre;
    ui::TimeEdit* edHoraLacre;
    ui::Label* LblNumeroLacre;
    ui::Edit* edNumeroLacre;
    ui::Label* LblEstabelecimentoOrigem;
    ui::Edit* edtEstabelecimentoOrigem;
    ui::Label* LblMeioTransporte;
    ui::Edit* edMeioTransporte;
    ui::Label* LblPlaca;
    ui::Edit* edPlaca;
    ui::Label* LblObservacoes;
    ui::Memo* Memo1;
    ui::RadioGroup* rgTipoDocumento;  // 0 "Guia Trânsito", 1 "Certificado Sanitário"
    ui::Label* LblSIF;
    ui::Edit* EdtSif;

    std::unique_ptr<data::Query> Q_Relatorio;
    std::unique_ptr<data::Query> Q_RelatorioBrumal;  // never opened itself: its statement replaces Q_Relatorio's
    std::unique_ptr<data::Query> Q_Verifica_Imprime_Dados;
    std::unique_ptr<data::Query> Q_Parametro_Impressao;
    textprint::TRDprint* RDprint1;

    // What the layouts store and read while they print.
    int Col = 0;
    double Total_Quantidade = 0;
    double Total_Peso = 0;
    double Total_Formulario_Qtde = 0;
    double Total_Formulario_Peso = 0;
    QString Consignatario_Ini;
    QString Consignatario_Fim;
    QString Destino_Ini;
    QString Destino_Fim;
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;
    int layout_comestivel = 0;

    // The note this screen prints; an opener other than the e-Doc manager sets it here.
    void DefineNota(const NotaCertificado& nota) { nota_ = nota; }
    // The note printed now: the one set on the screen, else the stand-alone note screen's current note,
    // else none (definida false).
    NotaCertificado Nota() const;

    void FormShow(ui::Component& sender) override;
    void B_VisualizaClick(ui::Component& sender) override;
    // The configured layouts: show their message and return normally when the name is empty or no
    // certificate export has it.
    void ExecutaImpressaoCertificadoSanitario();
    void ExecutaImpressaoGuiaTransito();
    // After each item: the consignee and destination of the current report row; the first call of the
    // screen decides whether "DIVERSOS" prints.
    void VerificaDiversos();
    // Every line break within the text's trimmed length becomes a blank.
    QString RemoveChar(const QString& Line) const;
    // COMESTIVEL of the note's products (edible first); "Não há produtos para imprimir!" and the silent
    // abort when none of its items has a registered product.
    int VerificaProdutoComestivelNaoComestivel();
    // The edibility check with the tag of the statement that asks.
    int ConsultaComestivel(const QString& tag);

    // The closing block of a Trindeo certificate or guide page (the certificate's and the guide's are
    // the same block).
    void ImprimeTotaisCertificadoSanitarioTrindeo();
    void ImprimeTotaisGuiaTransitoTrindeo();
    // The closing block of a Demanta certificate page.
    void ImprimeTotaisCertificadoSanitario();
    // The closing block of a Quintrel guide page (dated with the note's issue date).
    void ImprimeTotaisGuiaTransitoQuintrel();
    // The closing block of a Brumal guide page.
    void ImprimeTotaisGuiaTransitoBrumal();
    // The Brumal-Fonteval closing block (no layout of this library calls it; its page has 48 lines).
    void ImprimeTotaisGuiaTransitoBrumalFonteval();
    // calculo_faturamento is "METODO_C".
    bool MetodoC() const;
    // The company prints its own data (IMPRIME_DADOS_CERTIFICADO 1).
    bool ImprimeDadosEmpresa() const;

    // What a layout prints through: this screen's printer, report rows, memo and column offset, the
    // closing block given, and the working values stored on the screen after each product
    // (Consignatario_Ini, Destino_Ini, Total_Quantidade, Total_Peso, then VerificaDiversos).
    certificados::TelaImpressao TelaDeImpressao(std::function<void()> bloco);
    // The same with a closing block of the layout's own, which works on the call's working values.
    certificados::TelaImpressao TelaDeImpressao(std::function<void(certificados::ContextoImpressao&)> bloco);
    // The compact blocks' values of the report's current row and the typed data.
    certificados::DadosBloco DadosDoBloco() const;
    // A two-layout member printed on this screen's job.
    void ImprimeDuasFormas(const certificados::DuasFormas& membro);
    // What the clerk typed, as the two-layout blocks read it.
    certificados::DigitadosBloco DigitadosDoBloco() const;

  private:
    // The export of the configured column's name, or null after showing the message.
    TImpressaoCertificado RotinaConfigurada(const QString& coluna, const QString& mensagem);
    // The page format of the chosen document and configured name, from the designed page.
    void DefineFormatoPagina(int documento);
    void RestauraDesenho();

    NotaCertificado nota_;
    QString sqlRelatorio_;
    QString sqlRelatorioBrumal_;
};

extern TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao;
