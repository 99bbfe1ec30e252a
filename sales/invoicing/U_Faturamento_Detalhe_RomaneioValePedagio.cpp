/*
 * Builds the entry form for one toll voucher in code: four edits and two lookup combos bound to
 * the data source the caller passes in, so what the user types goes to the caller's record. The
 * two lookup lists are the form's own queries, reread on every show. In the constructor each query
 * comes before its data source, and each data source before the combo that lists from it.
 */
#include "sales/invoicing/U_Faturamento_Detalhe_RomaneioValePedagio.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

TF_Faturamento_Detalhe_RomaneioValePedagio::TF_Faturamento_Detalhe_RomaneioValePedagio(ui::Component* owner,
                                                                                     data::DataSource* vales)
    : TF_DetailGrid5(owner, QStringLiteral("F_Faturamento_Detalhe_RomaneioValePedagio")) {
    SetCaption(QStringLiteral("Detalhes CT-e Vale Pedagio"));
    SetClientWidth(460);
    SetClientHeight(230);
    B_Novo->SetVisible(false);
    // The unique_ptr members own the queries, while the public Q_ pointers are plain aliases for
    // callers and must not be deleted.
    tipos_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_TipoValePedagio"));
    tipos_->SQL().SetText(QStringLiteral(
        "SELECT CODIGO, CODIGO || ' - ' || DESCRICAO DESCRICAO FROM VELDA_FIS.V_TIPO_VALE_PEDAGIO ORDER BY CODIGO"));
    Q_TipoValePedagio = tipos_.get();
    combinacoes_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_CombinacaoVeicular"));
    combinacoes_->SQL().SetText(QStringLiteral(
        "SELECT CODIGO, CODIGO || ' - ' || DESCRICAO DESCRICAO FROM VELDA_FIS.V_COMBINACAO_VEICULAR ORDER BY CODIGO"));
    Q_CombinacaoVeicular = combinacoes_.get();
    dsTipos_ = std::make_unique<data::DataSource>(Q_TipoValePedagio, QStringLiteral("DS_TipoValePedagio"));
    dsCombinacoes_ = std::make_unique<data::DataSource>(Q_CombinacaoVeicular, QStringLiteral("DS_CombinacaoVeicular"));

    // The row cursor: edits land at 48, 76, 104 and 132, combos at 160 and 188, so the last one
    // ends at 209 within the height of 230. The lambdas hold y by reference and must not outlive
    // the constructor.
    int y = 48;
    auto rotulo = [this, &y](const QString& nome, const QString& texto) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(8, y + 3, 170, 15);
    };
    auto edit = [this, vales, &y, &rotulo](const QString& nome, const QString& texto, const QString& campo) {
        rotulo(QStringLiteral("lbl") + nome, texto);
        auto* e = new ui::DBEdit(this, nome, this);
        e->SetBounds(180, y, 200, 21);
        e->SetCharCase(ui::ecUpperCase);
        e->Bind(vales, campo);
        y += 28;
        return e;
    };
    auto lista = [this, vales, &y, &rotulo](const QString& nome, const QString& texto, const QString& campo,
                                             data::DataSource* fonte) {
        rotulo(QStringLiteral("lbl") + nome, texto);
        auto* c = new ui::DBLookupComboBox(this, nome, this);
        c->SetBounds(180, y, 270, 21);
        c->SetListSource(fonte);
        // The voucher stores CODIGO, while the list shows the code joined to its description.
        c->SetKeyField(QStringLiteral("CODIGO"));
        c->SetListField(QStringLiteral("DESCRICAO"));
        c->Bind(vales, campo);
        y += 28;
        return c;
    };
    DBEFornecedorCNPJ = edit(QStringLiteral("DBEFornecedorCNPJ"), QStringLiteral("CNPJ Fornecedor"),
                             QStringLiteral("FORNECEDOR_CNPJ"));
    DBENumComprovante = edit(QStringLiteral("DBENumComprovante"), QStringLiteral("Número Comprovante"),
                             QStringLiteral("NUM_COMPROVANTE"));
    DBEResponsavelCNPJ = edit(QStringLiteral("DBEResponsavelCNPJ"), QStringLiteral("CNPJ Responsável Pagamento"),
                              QStringLiteral("RESPONSAVEL_CNPJ"));
    DBEValor = edit(QStringLiteral("DBEValor"), QStringLiteral("Valor Vale Pedágio"), QStringLiteral("VALOR"));
    cmbTipo = lista(QStringLiteral("cmbTipo"), QStringLiteral("Tipo"), QStringLiteral("TIPO"), dsTipos_.get());
    cmbCombinacaoVeicular = lista(QStringLiteral("cmbCombinacaoVeicular"), QStringLiteral("Combinação Veicular"),
                                  QStringLiteral("COMBINACAO_VEICULAR"), dsCombinacoes_.get());
    FirstTabField = DBEFornecedorCNPJ;
    Create();
}

// Defaulted here because the header only forward-declares the query and data source types, which
// unique_ptr must see complete to delete. Members go in reverse order, so the data sources are
// destroyed before their queries.
TF_Faturamento_Detalhe_RomaneioValePedagio::~TF_Faturamento_Detalhe_RomaneioValePedagio() = default;

void TF_Faturamento_Detalhe_RomaneioValePedagio::FormShow(ui::Component& sender) {
    for (data::Query* q : {Q_TipoValePedagio, Q_CombinacaoVeicular}) {
        q->Close();
        q->Open();
    }
    TF_DetailGrid5::FormShow(sender);
}
