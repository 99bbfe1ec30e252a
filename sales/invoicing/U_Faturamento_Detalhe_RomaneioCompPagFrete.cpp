/*
 * Builds the dialog in which one component of a freight payment is entered or changed: its type,
 * its amount and, for one type, a free description. The edited fields are bound to the data source
 * the caller passes in, while the list of types comes from a query the dialog owns. FormShow
 * reloads that list and then runs DBLK_TipoExit, which the type box also calls, so the description
 * box follows the type from the start.
 */
#include "sales/invoicing/U_Faturamento_Detalhe_RomaneioCompPagFrete.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

TF_Faturamento_Detalhe_RomaneioCompPagFrete::TF_Faturamento_Detalhe_RomaneioCompPagFrete(ui::Component* owner,
                                                                                       data::DataSource* componentes)
    : TF_DetailGrid5(owner, QStringLiteral("F_Faturamento_Detalhe_RomaneioCompPagFrete")) {
    SetCaption(QStringLiteral("Detalhes Componentes do Pagamento do Frete"));
    SetClientWidth(460);
    SetClientHeight(150);
    B_Novo->SetVisible(false);
    tipos_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_TipoComponente"));
    tipos_->SQL().SetText(QStringLiteral(
        "SELECT CODIGO, CODIGO || ' - ' || DESCRICAO DESCRICAO FROM VELDA_FIS.V_TIPO_COMPONENTE_FRETE ORDER BY CODIGO"));
    // tipos_ owns the query; this public pointer is an alias and must not be deleted.
    Q_TipoComponente = tipos_.get();
    dsTipos_ = std::make_unique<data::DataSource>(Q_TipoComponente, QStringLiteral("DS_TipoComponente"));
    int y = 48;
    auto rotulo = [this, &y](const QString& nome, const QString& texto) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(8, y + 3, 120, 15);
    };
    rotulo(QStringLiteral("lblTipo"), QStringLiteral("Tipo"));
    DBLK_Tipo = new ui::DBLookupComboBox(this, QStringLiteral("DBLK_Tipo"), this);
    DBLK_Tipo->SetBounds(130, y, 320, 21);
    DBLK_Tipo->SetListSource(dsTipos_.get());
    DBLK_Tipo->SetKeyField(QStringLiteral("CODIGO"));
    DBLK_Tipo->SetListField(QStringLiteral("DESCRICAO"));
    DBLK_Tipo->Bind(componentes, QStringLiteral("TIPO_COMPONENTE"));
    y += 28;
    rotulo(QStringLiteral("lblValorComponente"), QStringLiteral("Valor Componente"));
    DBE_ValorComponente = new ui::DBEdit(this, QStringLiteral("DBE_ValorComponente"), this);
    DBE_ValorComponente->SetBounds(130, y, 120, 21);
    DBE_ValorComponente->Bind(componentes, QStringLiteral("VALOR_COMPONENTE"));
    y += 28;
    rotulo(QStringLiteral("lblDescricao"), QStringLiteral("Descrição"));
    DBE_Descricao = new ui::DBEdit(this, QStringLiteral("DBE_Descricao"), this);
    DBE_Descricao->SetBounds(130, y, 320, 21);
    DBE_Descricao->SetMaxLength(60);
    DBE_Descricao->Bind(componentes, QStringLiteral("DESCRICAO"));
    // Choosing from the list and leaving the box run the same handler, so the description box
    // reacts before the focus moves on.
    DBLK_Tipo->OnClick = [this](ui::Component& s) { DBLK_TipoExit(s); };
    DBLK_Tipo->OnExit = [this](ui::Component& s) { DBLK_TipoExit(s); };
    FirstTabField = DBLK_Tipo;
    Create();
}

// Defined here because the header just forward-declares data::Query and data::DataSource, and
// unique_ptr needs the full types to destroy them.
TF_Faturamento_Detalhe_RomaneioCompPagFrete::~TF_Faturamento_Detalhe_RomaneioCompPagFrete() = default;

void TF_Faturamento_Detalhe_RomaneioCompPagFrete::FormShow(ui::Component& sender) {
    Q_TipoComponente->Close();
    Q_TipoComponente->Open();
    // Called by hand, since an existing record shows its type without the user touching the box.
    DBLK_TipoExit(*DBLK_Tipo);
    TF_DetailGrid5::FormShow(sender);
}

void TF_Faturamento_Detalhe_RomaneioCompPagFrete::DBLK_TipoExit(ui::Component&) {
    if (!MainTable) return;
    const bool outros = MainTable->FieldByName(QStringLiteral("TIPO_COMPONENTE"))->AsString().trimmed() == QLatin1String("99");
    DBE_Descricao->SetEnabled(outros);
    DBE_Descricao->SetColor(outros ? ui::clWindow : ui::clMenu);
    data::Field* descricao = MainTable->FieldByName(QStringLiteral("DESCRICAO"));
    // The edit-state test keeps a mere display of the record from changing it. Going from type 99
    // to another one while editing drops the text typed for 99.
    if (!outros && !descricao->IsNull() && detalhe::EmEdicao(MainTable)) descricao->Clear();
}
