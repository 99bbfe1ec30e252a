/*
 * Shows the orders of a loading list in a read-only grid and offers one action, invoicing the
 * whole list. The constructor builds the query, its data source and the grid columns but opens
 * nothing, so the grid stays empty until the query is opened from outside. The button hands the
 * work to the invoicing screen through the global F_Faturamento, then re-reads the orders with the
 * same parameter and leaves through the exit button.
 */
#include "sales/invoicing/U_Faturamento_Consulta_Pedidos.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "sales/invoicing/U_Faturamento.h"

TF_Faturamento_Consulta_Pedidos::TF_Faturamento_Consulta_Pedidos(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_Faturamento_Consulta_Pedidos")) {
    SetCaption(QStringLiteral("Pedidos"));
    SetClientWidth(860);
    SetClientHeight(420);
    b_faturar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("b_faturar"), QStringLiteral("&Faturar"),
                               QStringLiteral("Faturar Romaneio e gerar as Notas Fiscais"));
    b_faturar->OnClick = [this](ui::Component& s) { b_faturarClick(s); };

    q_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Pedidos"));
    Q_Pedidos = q_.get();
    // NVL files a list under its master when it has one. With list 10 standing alone and list 11
    // having 10 as master, the parameter 10 brings the orders of both, while 11 brings none.
    Q_Pedidos->SQL().Add(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, P.CODIGO_CLIENTE, C.RAZAO_SOCIAL, P.DATA_EMISSAO, "
        "R.RAZAO_SOCIAL AGENTE, DECODE(P.SITUACAO, 'P', 'Pendente', 'A', 'Aprovado', 'F', 'Faturado', 'C', "
        "'Cancelado', 'R', 'Reprovado') SITUACAO "
        "FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
        "LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
        "LEFT JOIN VELDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE "
        "WHERE NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) = :sequencial_romaneio "
        "ORDER BY P.SEQUENCIAL_PEDIDO"));
    ds_ = std::make_unique<data::DataSource>(Q_Pedidos, QStringLiteral("DS_Pedidos"));
    DS_Pedidos = ds_.get();
    DS_Pedidos->SetAutoEdit(false);

    cxGrid1 = new ui::cxGrid(this, QStringLiteral("cxGrid1"), this);
    cxGrid1->SetAlign(ui::alClient);
    cxGrid1DBTableView1 = new ui::GridTableView(this, QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->OptionsData.Editing = false;
    cxGrid1DBTableView1->OptionsData.Inserting = false;
    cxGrid1DBTableView1->OptionsData.Deleting = false;
    cxGrid1DBTableView1->OptionsView.GroupByBox = false;
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    const Coluna colunas[] = {{"SEQUENCIAL_PEDIDO", "Pedidos", 70},   {"SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria", 70},
                              {"CODIGO_CLIENTE", "Cliente", 70},      {"RAZAO_SOCIAL", "Razão Social", 240},
                              {"DATA_EMISSAO", "Emissão", 90},        {"AGENTE", "Agente", 180},
                              {"SITUACAO", "Situação", 90}};
    for (const Coluna& c : colunas) {
        auto* col = cxGrid1DBTableView1->CreateColumn(QStringLiteral("cxGrid1DBTableView1") + QString::fromLatin1(c.campo));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        // The titles hold accented letters and are decoded as UTF-8; read as Latin-1, "Razão"
        // would show two wrong characters for the ã. The field names are plain ASCII, so Latin-1
        // serves them.
        col->Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
        col->Options.Editing = false;
    }
    cxGrid1DBTableView1->DataController.SetDataSource(DS_Pedidos);
    cxGrid1->Levels()->Add(QStringLiteral("cxGrid1Level1"))->SetGridView(cxGrid1DBTableView1);
}

// Defined here because the header only forward-declares Query and DataSource, and unique_ptr needs
// the complete types to delete them. ds_ is declared after q_, so the data source goes before the
// query it points to.
TF_Faturamento_Consulta_Pedidos::~TF_Faturamento_Consulta_Pedidos() = default;

void TF_Faturamento_Consulta_Pedidos::b_faturarClick(ui::Component&) {
    // Without an invoicing screen nothing is invoiced, yet the re-read and the exit still happen.
    // An abort raised inside faturar() skips both and leaves this form open.
    if (F_Faturamento) F_Faturamento->faturar();
    Q_Pedidos->Close();
    Q_Pedidos->Open();
    B_Sair->Click();
}
