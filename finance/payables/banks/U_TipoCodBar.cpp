/*
 * Edits a barcode layout together with the list of its field rows. The header controls work on the
 * caller's data source, while the rows come from Q_Config_Boleto, which AbreCampos reloads for the
 * current layout. The three buttons lead to ChamaCadastroConfigBoleto, which stores a pending
 * header, opens F_Config_Boleto on the row query and then reloads the grid. New rows get their
 * key, layout and order number in AfterInsert, and BeforePost refuses a row whose column name is
 * unknown.
 */
#include "finance/payables/banks/U_TipoCodBar.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/payables/banks/U_Config_Boleto.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

namespace {

data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

// Accepts a null dataset and answers false for it.
bool EmEdicao(const data::Dataset* d) {
    return d && (d->State() == data::dsEdit || d->State() == data::dsInsert);
}

}  // namespace

// Asks Oracle's catalog whether the modality table has this column. Catalog names are stored in
// upper case, so " valor " is trimmed and raised to VALOR before the comparison; a blank name
// matches nothing and is invalid. The catalog view lists only tables the connected user may
// access.
bool TF_TipoCodBar::CampoValido(const QString& nome) {
    data::Query q(&Data_Base(), "Q_CampoModalidade");
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) FROM ALL_TAB_COLUMNS\n"
        " WHERE OWNER = 'VELDA_FIN' AND TABLE_NAME = 'TITULO_PAGAR_MODALIDADE' AND COLUMN_NAME = UPPER(:NOME)"));
    q.ParamByName(QStringLiteral("NOME"))->SetAsString(nome.trimmed());
    q.Open();
    return q.Fields(0)->AsInteger() > 0;
}

TF_TipoCodBar::TF_TipoCodBar(ui::Component* owner, data::DataSource* tipos)
    : TF_DetailGrid2(owner, QStringLiteral("F_TipoCodBar")),
      Q_Config_Boleto(&Data_Base(), "Q_Config_Boleto"),
      Upd_Config_Boleto("Upd_Config_Boleto"),
      DS_Config_Boleto(&Q_Config_Boleto),
      tipos_(tipos) {
    SetCaption(QStringLiteral("Tipo de CodBar"));
    SetClientWidth(620);
    SetClientHeight(420);
    Q_Config_Boleto.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_BANCO, SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM, DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO,\n"
        "       TIPO, DESCRICAO_TIPO\n"
        "  FROM VELDA_FIN.V_CONFIG_BOLETO\n"
        " WHERE ID_TIPO_CODBAR = :ID_TIPO_CODBAR\n"
        " ORDER BY TIPO, ORDEM"));
    // Rows are read from a view but written to the table behind it, so changes are cached and go
    // through the statements of Upd_Config_Boleto. DESCRICAO_TIPO exists only for display and
    // appears in none of them.
    Q_Config_Boleto.SetCachedUpdates(true);
    Upd_Config_Boleto.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO, ORDEM,\n"
        "       NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO)\n"
        "VALUES (:SEQUENCIAL_CONFIG_BOLETO, :ID_TIPO_CODBAR, :CODIGO_BANCO, :TIPO, :ORDEM, :NOME_CAMPO, :DESCRICAO,\n"
        "        :POSICAO, :TAMANHO)"));
    // The OLD_ parameter carries the key as it was read. The layout and the bank of a row are not
    // changed by an update.
    Upd_Config_Boleto.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.CONFIG_BOLETO SET TIPO = :TIPO, ORDEM = :ORDEM, NOME_CAMPO = :NOME_CAMPO,\n"
        "       DESCRICAO = :DESCRICAO, POSICAO = :POSICAO, TAMANHO = :TAMANHO\n"
        " WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO"));
    Upd_Config_Boleto.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIN.CONFIG_BOLETO WHERE SEQUENCIAL_CONFIG_BOLETO = :OLD_SEQUENCIAL_CONFIG_BOLETO"));
    Q_Config_Boleto.SetUpdateObject(&Upd_Config_Boleto);
    Q_Config_Boleto.AfterInsert = [this](data::Dataset& d) {
        Campo(d, "SEQUENCIAL_CONFIG_BOLETO")->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_CONFIG_BOLETO")));
        const QVariant tipo = MainTable ? Campo(*MainTable, "ID_TIPO_CODBAR")->Value() : QVariant();
        Campo(d, "ID_TIPO_CODBAR")->SetValue(tipo);
        // A new row starts as "Código Barra" (0), and the order query below counts the same kind.
        Campo(d, "TIPO")->SetAsInteger(0);
        data::Query q(&Data_Base(), "Q_ProximaOrdem");
        // Proposes the next order number: with stored orders 1, 2 and 5 it gives 6, and with no
        // rows NVL turns the null maximum into 0 and gives 1.
        q.SQL().SetText(QStringLiteral(
            "SELECT NVL(MAX(ORDEM), 0) + 1 FROM VELDA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :ID AND TIPO = 0"));
        q.ParamByName(QStringLiteral("ID"))->SetValue(tipo);
        q.Open();
        Campo(d, "ORDEM")->SetAsInteger(q.Fields(0)->AsInteger());
    };
    // Last check before a row is posted. The dialog merely warns about a wrong name, whereas Abort
    // here stops the post.
    Q_Config_Boleto.BeforePost = [](data::Dataset& d) {
        if (!CampoValido(Campo(d, "NOME_CAMPO")->AsString())) {
            ui::MessageDlg(QStringLiteral("Nome de Campo Inválido!"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            rtl::Abort();
        }
    };

    auto rotulo = [this](const char* nome, const char* texto, int x, int y, int w) {
        auto* l = new ui::Label(this, QLatin1String(nome), this);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
    };
    rotulo("Label1", "Código", 8, 44, 60);
    DBText1 = new ui::DBText(this, QStringLiteral("DBText1"), this);
    DBText1->SetBounds(8, 64, 60, 15);
    DBText1->Bind(tipos_, QStringLiteral("ID_TIPO_CODBAR"));
    rotulo("Label2", "Descrição", 76, 44, 80);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), this);
    DBEdit1->SetBounds(76, 62, 360, 21);
    DBEdit1->Bind(tipos_, QStringLiteral("DESCRICAO"));
    Chk_Padrao = new ui::DBCheckBox(this, QStringLiteral("Chk_Padrao"), this);
    Chk_Padrao->SetCaption(QStringLiteral("Padrão"));
    Chk_Padrao->SetBounds(448, 64, 80, 17);
    Chk_Padrao->SetValueChecked(QStringLiteral("1"));
    Chk_Padrao->SetValueUnchecked(QStringLiteral("0"));
    Chk_Padrao->Bind(tipos_, QStringLiteral("CODIGO_BARRA_PADRAO"));
    // The field rows by kind ("Código Barra", "Linha Digitável"), every group open.
    cxGrid1 = new ui::cxGrid(this, QStringLiteral("cxGrid1"), this);
    cxGrid1->SetBounds(8, 92, 500, 320);
    cxGridDBTableView1 = new ui::GridTableView(this, QStringLiteral("cxGridDBTableView1"));
    auto& view = *cxGridDBTableView1;
    // The grid only displays; rows change through the buttons, so that the header is handled
    // first.
    view.OptionsData.Editing = false;
    view.OptionsData.Inserting = false;
    view.OptionsData.Deleting = false;
    view.OptionsView.GroupByBox = false;
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"DESCRICAO_TIPO", "Tipo", 90}, std::tuple{"ORDEM", "Ordem", 62}, std::tuple{"NOME_CAMPO", "Campo", 125},
          std::tuple{"DESCRICAO", "Descrição Campo", 130}, std::tuple{"POSICAO", "Posição", 70},
          std::tuple{"TAMANHO", "Tamanho", 78}}) {
        ui::GridColumn* c = view.CreateColumn(QStringLiteral("cxGridDBTableView1") + QLatin1String(campo));
        c->DataBinding.FieldName = QLatin1String(campo);
        c->Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    // Rows are grouped under the kind's name, and the column is then hidden because the group
    // heading already shows it.
    view.SetGroupIndex(view.GetColumnByFieldName(QStringLiteral("DESCRICAO_TIPO")), 0);
    view.GetColumnByFieldName(QStringLiteral("DESCRICAO_TIPO"))->Visible = false;
    view.DataController.SetDataSource(&DS_Config_Boleto);
    cxGrid1->Levels()->Add(QStringLiteral("cxGrid1Level1"))->SetGridView(cxGridDBTableView1);
    // The last argument is the operation code that ChamaCadastroConfigBoleto tests: 0 adds, 1
    // modifies, 2 deletes.
    auto botao = [this](const char* nome, const char* texto, int y, int operacao) {
        auto* b = new ui::Button(this, QLatin1String(nome), this);
        b->SetCaption(QString::fromUtf8(texto));
        b->SetBounds(516, y, 96, 25);
        b->OnClick = [this, operacao](ui::Component&) { ChamaCadastroConfigBoleto(operacao); };
        return b;
    };
    b_adiciona = botao("b_adiciona", "Adiciona", 92, 0);
    b_modifica = botao("b_modifica", "Modifica", 122, 1);
    b_exclui = botao("b_exclui", "Exclui", 152, 2);
    FirstTabField = DBEdit1;
    F_Config_Boleto = new TF_Config_Boleto(this, &DS_Config_Boleto);
}

TF_TipoCodBar::~TF_TipoCodBar() = default;

// Reloads the rows for the layout MainTable stands on. The query is closed first so that the new
// parameter value takes effect, and it stays closed when there is no MainTable.
void TF_TipoCodBar::AbreCampos() {
    Q_Config_Boleto.Close();
    if (!MainTable) return;
    Q_Config_Boleto.ParamByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(Campo(*MainTable, "ID_TIPO_CODBAR")->Value());
    Q_Config_Boleto.Open();
    // Reopening rebuilds the groups, so they are expanded again after each load.
    cxGridDBTableView1->ViewData.Expand(true);
}

void TF_TipoCodBar::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    AbreCampos();
}

// Runs one of the three row operations. Whatever the operation, the layout row ends up in edit
// state.
void TF_TipoCodBar::ChamaCadastroConfigBoleto(int operacao) {
    if (!MainTable) return;
    if (operacao == 2) {
        // An empty or closed list skips the deletion.
        if (Q_Config_Boleto.Active() && !Q_Config_Boleto.IsEmpty()) F_Config_Boleto->ExcluiRegistro(&Q_Config_Boleto);
        if (MainTable->State() == data::dsBrowse) MainTable->Edit();
        return;
    }
    if (EmEdicao(MainTable)) {
        // Stores the pending header before any field row is added or changed, as the rows refer to
        // its ID_TIPO_CODBAR. If Grava leaves the edit state, it is restored.
        Grava();
        if (!EmEdicao(MainTable)) MainTable->Edit();
    } else {
        MainTable->Edit();
    }
    // Remembered before the dialog opens, since the reload below loses the position. It stays
    // invalid when there was no current row.
    const QVariant atual = Q_Config_Boleto.Active() && !Q_Config_Boleto.IsEmpty()
                               ? Campo(Q_Config_Boleto, "SEQUENCIAL_CONFIG_BOLETO")->Value()
                               : QVariant();
    if (!Q_Config_Boleto.Active()) AbreCampos();
    if (operacao == 0)
        F_Config_Boleto->NovoRegistro(&Q_Config_Boleto);
    else if (!Q_Config_Boleto.IsEmpty())
        F_Config_Boleto->AlteraRegistro(&Q_Config_Boleto);
    // Reloads what the database now holds, then returns to the remembered row. After an addition
    // that is the row selected before, not the new one.
    AbreCampos();
    if (atual.isValid()) Q_Config_Boleto.Locate(QStringLiteral("SEQUENCIAL_CONFIG_BOLETO"), atual);
}
