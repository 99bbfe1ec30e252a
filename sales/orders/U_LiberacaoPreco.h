#pragma once
// Price releases ("Liberação de Preço"): the prices released per client, representative, table,
// condition and product of one company. The order detail creates the list with itself and drives it to
// release an order item's price; the list's MainTable holds the posting rules of every release, and the
// shared checks below serve the detail and the release sheet as well.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/C_EntryGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
class DBLookupComboBox;
class Label;
class Panel;
class SpeedButton;
}  // namespace ui
class TF_LiberacaoPrecoDetalhe;

// ---- Shared checks of a release ------------------------------------------------------------------------

// A query of the release screens on the session, opened with its parameters bound by name.
using ValoresConsulta = std::vector<std::pair<QString, QVariant>>;
std::unique_ptr<data::Query> AbreConsultaLiberacao(const QString& sql, const ValoresConsulta& valores = {});

// True when the condition is one of the client's situation and the table accepts it ("CA" through its
// condition list, "CO" through its items, "UN" any).
bool CondicaoValidaParaTabela(double cliente, double tabela, double condicao);
// The conditions of the client's situation (:CLIENTE) the table (:TABELA) accepts: SEQUENCIAL_CONDICAO_PAGAMENTO,
// CODIGO_CONDICAO_PAGAMENTO and DESCRICAO, restricted further by a condition of code.
QString SqlCondicoesValidasParaTabela(const QString& restricao = QString());
// The condition lookup of the detail and the sheet: "Descrição", "Código" of the valid conditions.
QString SqlPesquisaCondicoes();
// The products the sheet's default list does not hold, for the lookups: "Código", "Descrição".
QString SqlProdutosForaDoPadrao();

// The product's price in the table for the condition and quantity, its cost and whether it may be sold.
struct TPrecoTabelaLiberacao {
    double Preco = 0;
    double PrecoCusto = 0;
    QVariant VendaLiberada;
};
std::optional<TPrecoTabelaLiberacao> PrecoTabelaLiberacao(double tabela, double produto, double condicao,
                                                          double quantidade);

// The release-band check of a reduction from the previous to the released price (previous > released).
// Strict and advisory forms scan the user's bands in order and stop at the first that holds it; the
// grouped form reads one band per type (lowest minimum, highest maximum) and only its last row decides.
enum class TFormaFaixaLiberacao { Estrita, Agrupada };
struct TResultadoFaixaLiberacao {
    bool SemFaixa = false;     // the user has no band
    bool DentroFaixa = false;  // a band holds the reduction (the last one, grouped)
    QString Mensagem;          // the message when the reduction is beyond the bands
};
TResultadoFaixaLiberacao AvaliaFaixaLiberacao(TFormaFaixaLiberacao forma, double anterior, double liberado);
// The user's permission to release beyond the bands, read afresh through the form's query.
bool PermiteLiberacaoForaFaixa(data::Query& Q_PermissaoUsuario);
// Text of the permission query (VELDA_RH.FUNCIONARIO of the trimmed database user).
QString SqlPermissaoUsuario();

// ---- The list ------------------------------------------------------------------------------------------

class TF_LiberacaoPreco : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPreco(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_LiberacaoPreco"));
    ~TF_LiberacaoPreco() override;
    QString ClassName() const override { return QStringLiteral("TF_LiberacaoPreco"); }

    data::Query Q_Empresa;
    data::DataSource DS_Empresa;
    data::Query Q_Parametros;
    data::Query Q_PermissaoUsuario;

    ui::Panel* Panel1;
    ui::Label* Label1;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::DBGrid* DBGrid1;
    ui::Panel* Panel2;
    ui::SpeedButton* SpeedButton1;

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormDestroy(ui::Component& sender) override;
    void B_LocalizaClick(ui::Component& sender) override;
    void B_AlteraClick(ui::Component& sender) override;
    void B_ExcluiClick(ui::Component& sender) override;
    void B_PrintClick(ui::Component& sender) override;
    // New, change, delete and the grid's double click; the order screen calls it with B_Novo or B_Altera.
    void B_NovoClick(ui::Component& sender);
    void DBLookupComboBox1CloseUp(ui::Component& sender);
    void SpeedButton1Click(ui::Component& sender);

    // The company selected in the box (0 when none).
    int EmpresaSelecionada() const;
    // The company parameter `tabela_preco_descentralizada` read last (Q_Parametros).
    bool TabelaPrecoDescentralizada();

private:
    void MainTableAfterOpen(data::Dataset& d);
    void MainTableAfterInsert(data::Dataset& d);
    void MainTableBeforePost(data::Dataset& d);
    void AbreParametros(int empresa);
};

// The list the order detail created; null while none lives.
extern TF_LiberacaoPreco* F_LiberacaoPreco;
