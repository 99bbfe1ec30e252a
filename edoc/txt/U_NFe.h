#pragma once
// " Nota Fiscal Eletrônica": turns invoiced notes into work for an outside NF-e issuer. The issued-notes
// register (outgoing notes, "F") and the incoming register (notes the company issues itself, "ES")
// create it, show it, call gerarNFe once and release it. By the company's TIPO_EMISSOR it writes the
// pipe-separated TXT import file (2), or shows the conference print and offers the web issuer (1).
// The note data sets (one header and one item set per kind, the observations and the billing) give
// every value as finished text named by its TXT field; they are set up in U_NFe_Dados.cpp.

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "platform/data/Query.h"
#include "platform/ui/Form.h"

namespace ui {
class Label;
class ProgressBar;
}  // namespace ui
namespace report {
class Report;
}

// One row of the notes list: note id, number, series, addressee.
using TLinhaNota = std::array<QString, 4>;
using TMnota = std::vector<TLinhaNota>;

class TF_NFe : public ui::Form {
    Q_OBJECT
  public:
    // The most notes the callers hand over at once.
    static constexpr int MaximoNotas = 200;
    using TNotas = std::array<int, MaximoNotas>;

    explicit TF_NFe(ui::Component* owner = nullptr);
    ~TF_NFe() override;
    QString ClassName() const override { return QStringLiteral("TF_NFe"); }

    // The first count entries of nronf are the notes' sequential numbers (SEQUENCIAL_NOTA_SAIDA for
    // "F", SEQUENCIAL_NOTA_ENTRADA for "ES"); nfini is the first number in homologation or -1.
    // Entries past the end of nronf are never read.
    virtual void gerarNFe(std::span<const int> nronf, int count, const QString& tpnf, double nfini, int funcaoEmissor);

    // The records of one note (no file header), from the current rows of the header set.
    virtual QString montaNota(data::Query& cabecalho, data::Query& itens, const QString& tpnf, qint64 numero,
                              const QString& complemento);
    // The conference print of the NF-e under selection key 2; true when it showed at least one.
    virtual bool imprimeConferencia();
    // The producer statement of the complementary text, from the installation's [EDoc]
    // DeclaracaoProdutor ("CNPJ[=Nome];..."): empty unless the company is listed and has a SIF.
    static QString declaracaoProdutor(const QString& cnpj, const QString& sif, const QString& razaoSocial);

    ui::ProgressBar* GaugeProgressao;
    ui::Label* lblBuscandoNFs;
    ui::Label* lblMontandoNFe;
    ui::Label* lblGravandoNFe;

    // Header and item sets of each kind, observations and billing (column names = TXT field names).
    data::Query Q_NF_Faturamento, Q_NFItem_Faturamento;
    data::Query Q_NF_EntradaSuprimento, Q_NFItem_EntradaSuprimento;
    data::Query Q_infCpl, Q_Titulo;
    data::Query Q_Parametros;
    // The conference print's data sets and report.
    data::Query Q_Relatorio, Q_RelatorioItens, Q_RelatorioFatura;
    std::unique_ptr<report::Report> Relatorio;

  private:
    void preparaConsultas();
    void faseAtiva(ui::Label* label, bool ativa);
    void gravaTextoNota(const QString& tpnf, double sequencial, const QString& texto);
    void montaRelatorio();
};
