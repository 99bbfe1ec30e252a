// TF_Nota_Entrada_Detalhe_Item_Novo: the lower tab "Importação". The item's import declaration (type,
// number, drawback act, registration, clearance state, place and date, exporter), its customs values, the
// import intermediary with the transport way, and the declaration's additions kept in Q_Adicao.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

using item_campos::TextoAparado;

namespace {

// Writes a column of the item row; the names joined in by the item query are not read-only here.
void Escreve(data::Query& item, const char* campo, const QVariant& valor) {
    // A column that is not in the row is skipped without error, so callers need no check of their
    // own that the item query brought it.
    data::Field* f = item.FindField(QLatin1String(campo));
    if (!f) return;
    // The lock is lifted before the value goes in, because a read-only field would refuse it. It
    // is not put back, so the column stays writable afterwards.
    f->SetReadOnly(false);
    f->SetValue(valor);
}

// Does nothing for a null control or one that cannot take the focus at the moment, so the handlers
// may call it without testing first.
void Foca(ui::Control* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

}  // namespace

// Builds the page and its two inner tabs, and must run before CriaImportacao, which hangs its
// texts on tsDeclaracaoImportacao and reads the positions of DBEdit66 and edtExportador.
// PageControl1 has to exist by then, since it is the parent of the new page.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaPaginaImportacao() {
    TS_Importacao = new ui::TabSheet(this, QStringLiteral("TS_Importacao"), PageControl1);
    TS_Importacao->SetCaption(QStringLiteral("Importação"));
    pgcImportacao = new ui::PageControl(this, QStringLiteral("pgcImportacao"), TS_Importacao);
    pgcImportacao->SetAlign(ui::alClient);
    tsDeclaracaoImportacao = new ui::TabSheet(this, QStringLiteral("tsDeclaracaoImportacao"), pgcImportacao);
    tsDeclaracaoImportacao->SetCaption(QStringLiteral("Declaração de Importação"));
    tsValoresImportacao = new ui::TabSheet(this, QStringLiteral("tsValoresImportacao"), pgcImportacao);
    tsValoresImportacao->SetCaption(QStringLiteral("Valores"));
    auto rotulo = [this](ui::TabSheet* aba, const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, aba);
        l->SetCaption(texto);
        l->SetBounds(x, y, 125, 15);
    };
    cxDBRadioGroup2 = new ui::DBRadioGroup(this, QStringLiteral("cxDBRadioGroup2"), tsDeclaracaoImportacao);
    cxDBRadioGroup2->SetCaption(QStringLiteral("Tipo DI"));
    cxDBRadioGroup2->SetItems({QStringLiteral("Declaração de Importação"),
                               QStringLiteral("Declaração Simplificada de Importação")});
    // Values pair with the captions by position: the first caption stores "0" in TIPO_DI and the
    // second "1". Adding or reordering captions means changing this list in the same way.
    cxDBRadioGroup2->SetValues({QStringLiteral("0"), QStringLiteral("1")});
    cxDBRadioGroup2->SetBounds(8, 2, 300, 62);
    cxDBRadioGroup2->Bind(&DS_Item, QStringLiteral("TIPO_DI"));
    // Hands back the new edit so that the caller can keep it in a member; LigaImportacao and
    // CriaImportacao later reach the edits through those members. The column name goes through
    // Latin-1, which is enough for plain ASCII names.
    auto edit = [this](ui::TabSheet* aba, const QString& nome, const char* coluna, int x, int y, int w) {
        auto* e = new ui::DBEdit(this, nome, aba);
        e->SetBounds(x, y, w, 21);
        e->Bind(&DS_Item, QLatin1String(coluna));
        return e;
    };
    // Same pattern as the text edits, but with a date control of fixed width, so no width is
    // passed.
    auto data = [this](ui::TabSheet* aba, const QString& nome, const char* coluna, int x, int y) {
        auto* e = new ui::DBDateEdit(this, nome, aba);
        e->SetBounds(x, y, 110, 21);
        e->Bind(&DS_Item, QLatin1String(coluna));
        return e;
    };
    // A label sits 16 pixels above its entry: here the label is at 4 and the edit at 20, in the
    // next row 68 and 84. Keep that distance when adding a field.
    rotulo(tsDeclaracaoImportacao, QStringLiteral("lblNumeroDI"), QStringLiteral("Número DI"), 316, 4);
    edtNumeroDI = edit(tsDeclaracaoImportacao, QStringLiteral("edtNumeroDI"), "NUMERO_DI", 316, 20, 120);
    rotulo(tsDeclaracaoImportacao, QStringLiteral("lblDataRegistroDI"), QStringLiteral("Data Registro DI"), 444, 4);
    edtDataRegistroDI = data(tsDeclaracaoImportacao, QStringLiteral("edtDataRegistroDI"), "DATA_REGISTRO_DI", 444, 20);
    rotulo(tsDeclaracaoImportacao, QStringLiteral("lblExportador"), QStringLiteral("Exportador"), 600, 4);
    edtExportador =
        edit(tsDeclaracaoImportacao, QStringLiteral("edtExportador"), "CODIGO_FORNECEDOR_EXPORTADOR", 600, 20, 100);
    rotulo(tsDeclaracaoImportacao, QStringLiteral("lblUFDesembaraco"), QStringLiteral("UF Desembaraço"), 8, 68);
    DBEdit66 = edit(tsDeclaracaoImportacao, QStringLiteral("DBEdit66"), "UF_DESEMBARACO", 8, 84, 40);
    rotulo(tsDeclaracaoImportacao, QStringLiteral("lblLocalDesembaraco"), QStringLiteral("Local Desembaraço"), 140, 68);
    edtLocalDesembaraco =
        edit(tsDeclaracaoImportacao, QStringLiteral("edtLocalDesembaraco"), "LOCAL_DESEMBARACO", 140, 84, 200);
    rotulo(tsDeclaracaoImportacao, QStringLiteral("lblDataDesembaraco"), QStringLiteral("Data Desembaraço"), 348, 68);
    edtDataDesembaraco = data(tsDeclaracaoImportacao, QStringLiteral("edtDataDesembaraco"), "DATA_DESEMBARACO", 348, 84);
    rotulo(tsValoresImportacao, QStringLiteral("lblBaseCalculoImportacao"), QStringLiteral("Base Cálculo Imposto"), 8, 8);
    edtBaseCalculoImportacao =
        edit(tsValoresImportacao, QStringLiteral("edtBaseCalculoImportacao"), "BASE_CALCULO_IMPORTACAO", 8, 24, 120);
    rotulo(tsValoresImportacao, QStringLiteral("lblDespesasAduaneiras"), QStringLiteral("Despesas Aduaneiras"), 170, 8);
    edtDespesasAduaneiras =
        edit(tsValoresImportacao, QStringLiteral("edtDespesasAduaneiras"), "DESPESAS_ADUANEIRAS", 170, 24, 120);
    rotulo(tsValoresImportacao, QStringLiteral("lblIOF"), QStringLiteral("Valor IOF"), 330, 8);
    edtIOF = edit(tsValoresImportacao, QStringLiteral("edtIOF"), "IOF", 330, 24, 120);
}

// The names beside the lookups, the intermediary tab's places, the additions grid and its menu.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaImportacao() {
    // Creates a bound text that shows a name column of the item row. The exit handlers write those
    // columns, so the text follows a new code without any code that touches the text itself.
    auto nome = [this](ui::Control* pai, const char* n, const char* coluna, int x, int y, int w) {
        auto* t = new ui::DBText(this, QLatin1String(n), pai);
        t->Bind(&DS_Item, QLatin1String(coluna));
        t->SetBounds(x, y, w, 15);
        return t;
    };
    // Placed from the button's right edge and the edit's top, so B_UF_Desembaracao and DBEdit66
    // must already have their final bounds here. Moving either one later leaves the text behind.
    DBTextUFDesembaraco = nome(tsDeclaracaoImportacao, "DBTextUFDesembaraco", "UF_DESEMBARACO_DESCRICAO",
                               B_UF_Desembaracao->Left() + B_UF_Desembaracao->Width() + 3, DBEdit66->Top() + 3, 62);
    DBTextExportador = nome(tsDeclaracaoImportacao, "DBTextExportador", "RAZAO_FORNECEDOR_EXPORTADOR",
                            B_exportador->Left() + B_exportador->Width() + 4, edtExportador->Top() + 3, 270);

    // Transport way on the left; the surcharge and the intermediary beside it; the intermediary's type right.
    auto rotuloDe = [this](const char* n) { return static_cast<ui::Control*>(FindComponent(QLatin1String(n))); };
    // Puts a label at the given place and its entry 13 pixels below. The label may be null because
    // it is looked up by name, while the entry must exist.
    auto coloca = [&](ui::Control* rotulo, ui::Control* entrada, int x, int y, int w) {
        if (rotulo) rotulo->SetBounds(x, y, 230, 13);
        entrada->SetBounds(x, y + 13, w, 19);
    };
    coloca(rotuloDe("lbledtValorAdicionalRenov"), edtValorAdicionalRenov, 412, 6, 100);
    coloca(rotuloDe("lblDBIntermediador"), DBIntermediador, 412, 50, 90);
    // The button goes one pixel right of the edit. With the edit at 412 and 90 wide, the button
    // lands at 503, and the name text below starts at 503 + 23 + 4 = 530. The order matters, as
    // each step reads the bounds set by the one before.
    b_Intermediador->SetBounds(DBIntermediador->Left() + DBIntermediador->Width() + 1, DBIntermediador->Top(), 23, 19);
    DBTextIntermediador = nome(tsIntermediador, "DBTextIntermediador", "NOME_INTERMEDIADOR",
                               b_Intermediador->Left() + b_Intermediador->Width() + 4, DBIntermediador->Top() + 3, 170);
    rgTipoIntermediador->SetBounds(706, 6, 250, 80);

    // The grid shows additions but does not edit them in place. Changes go through F_Adicao,
    // opened by the buttons, the menu or a double click.
    cxGrid2DBTableView1->OptionsData.Editing = false;
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c : {Coluna{"NUMERO_ADICAO", "Número Adição", 115},
                            Coluna{"CODIGO_FABRICANTE", "Código Fabricante", 120},
                            Coluna{"DESCONTO", "Desconto", 110}}) {
        // The view's name is put before the field name, giving for example
        // cxGrid2DBTableView1DESCONTO, which keeps the component names of the columns distinct.
        auto* col = cxGrid2DBTableView1->CreateColumn(QStringLiteral("cxGrid2DBTableView1") + QLatin1String(c.campo));
        // Titles carry accents and are decoded as UTF-8; reading them as Latin-1, as is done for
        // the plain field names, would garble "Número Adição".
        col->Caption = QString::fromUtf8(c.titulo);
        col->DataBinding.FieldName = QLatin1String(c.campo);
        col->Width = c.largura;
    }
    cxGrid2DBTableView1->DataController.SetDataSource(&DS_Adicao);
    // The menu entries call their own handlers, which pass on to the speed buttons' handlers, so
    // menu and buttons follow the same rules.
    PopupMenuAdicao = new ui::PopupMenu(this, QStringLiteral("PopupMenuAdicao"));
    Adiciona4 = PopupMenuAdicao->AddItem(QStringLiteral("Adiciona4"), QStringLiteral("Adiciona"), QStringLiteral("Ins"),
                                         [this](ui::Component& s) { Adiciona4Click(s); });
    Modifica4 = PopupMenuAdicao->AddItem(QStringLiteral("Modifica4"), QStringLiteral("Modifica"), QStringLiteral("Enter"),
                                         [this](ui::Component& s) { Modifica4Click(s); });
    Exclui4 = PopupMenuAdicao->AddItem(QStringLiteral("Exclui4"), QStringLiteral("Exclui"), QStringLiteral("Ctrl+Del"),
                                       [this](ui::Component& s) { Exclui4Click(s); });
    cxGrid2->SetPopupMenu(PopupMenuAdicao);
}

// Connects the controls to their handlers. It uses them without null checks, so it has to run
// after the controls, including those of the intermediary tab, have been created.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaImportacao() {
    B_UF_Desembaracao->OnClick = [this](ui::Component& s) { B_UF_DesembaracaoClick(s); };
    DBEdit66->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBEdit66KeyDown(s, k, sh); };
    DBEdit66->OnExit = [this](ui::Component& s) { DBEdit66Exit(s); };
    B_exportador->OnClick = [this](ui::Component& s) { B_exportadorClick(s); };
    // The exporter's handlers carry the DBEdt prefix although the control is edtExportador, so a
    // search for the control's name will not find them.
    edtExportador->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBEdtExportadorKeyDown(s, k, sh); };
    edtExportador->OnExit = [this](ui::Component& s) { DBEdtExportadorExit(s); };
    b_Intermediador->OnClick = [this](ui::Component& s) { b_IntermediadorClick(s); };
    DBIntermediador->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) {
        DBIntermediadorKeyDown(s, k, sh);
    };
    DBIntermediador->OnExit = [this](ui::Component& s) { DBIntermediadorExit(s); };
    rgTipoIntermediador->OnClick = [this](ui::Component& s) { rgTipoIntermediadorClick(s); };
    rgViaTransporteIntermediador->OnClick = [this](ui::Component& s) { rgViaTransporteIntermediadorClick(s); };
    SpeedButton12->OnClick = [this](ui::Component& s) { SpeedButton12Click(s); };
    SpeedButton13->OnClick = [this](ui::Component& s) { SpeedButton13Click(s); };
    SpeedButton14->OnClick = [this](ui::Component& s) { SpeedButton14Click(s); };
    cxGrid2DBTableView1->OnDblClick = [this](ui::GridTableView&) { cxGrid2DBTableView1DblClick(); };
}

// ---- Clearance state --------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::B_UF_DesembaracaoClick(ui::Component&) {
    // The lookup needs both the item dataset and the shared search form; without either one the
    // click has no effect.
    if (!MainTable || !F_PesquisaGlobal2) return;
    Foca(DBEdit66);
    // Filled by the search form. It starts out null, and a value that is still null after Open
    // means nothing was chosen, so the row is left as it was.
    QVariant uf;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT UF \"UF\", Nome \"Descrição\" FROM VELDA_MAT.ESTADO\n"
                                           " WHERE UF <> 'EX'\n"
                                           " ORDER BY UF"),
                            1, uf, pgWordSearch, 1, 2);
    if (uf.isNull()) return;
    // The row is put into edit state only once a code has been chosen, so a cancelled search does
    // not leave the item marked as being edited.
    if (!detalhe::EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("UF_DESEMBARACO"))->SetValue(uf);
    // Setting the field from code does not leave the edit, so its exit handler is called by hand
    // to fetch the state's name. It needs the edit state set above, otherwise it would return at
    // once.
    DBEdit66Exit(*DBEdit66);
}

// F3 works as a shortcut for the button and respects its enabled state, so a locked item cannot be
// changed through the keyboard either.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit66KeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == ui::VK_F3 && B_UF_Desembaracao->Enabled()) B_UF_DesembaracaoClick(*B_UF_Desembaracao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit66Exit(ui::Component&) {
    // Only a row being edited can have a new state.
    if (!detalhe::EmEdicao(MainTable)) return;
    // Reads the field rather than the edit's text, so the handler works the same whether the code
    // was typed or came from the search.
    const QString uf = TextoAparado(*MainTable, "UF_DESEMBARACO");
    QVariant nome;
    // An empty code skips the query and leaves the name null. The filter leaves out the same 'EX'
    // row as the search list, so typing EX finds no name.
    if (!uf.isEmpty())
        nome = BuscaValorCampo(QStringLiteral("VELDA_MAT.ESTADO"), QStringLiteral("NOME"), QStringLiteral("UF"), uf,
                               QStringLiteral("UF <> 'EX'"));
    // The name is written even when nothing was found, so the name of a former code does not stay
    // beside a new one.
    Escreve(*MainTable, "UF_DESEMBARACO_DESCRICAO", nome.isNull() ? QVariant(QString()) : nome);
}

// ---- Exporter ---------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::B_exportadorClick(ui::Component&) {
    if (!MainTable || !F_PesquisaGlobal2) return;
    Foca(edtExportador);
    QVariant codigo;
    // Lists active suppliers only. The exit handler applies the same SITUACAO = 'A' test, so a
    // code picked here is found again there; change the two conditions together.
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT codigo_fornecedor \"Código\", razao_social \"Razão Social\", cgc \"CGC\",\n"
                       "       nome_fantasia \"Fantasia\"\n"
                       "  FROM VELDA_MAT.FORNECEDOR\n"
                       " WHERE SITUACAO = 'A'\n"
                       " ORDER BY razao_social"),
        1, codigo, pgWordSearch, 1, 1);
    if (codigo.isNull()) return;
    if (!detalhe::EmEdicao(MainTable)) MainTable->Edit();
    // Goes through Escreve, which lifts a read-only lock on the column before storing the chosen
    // code.
    Escreve(*MainTable, "CODIGO_FORNECEDOR_EXPORTADOR", codigo);
    DBEdtExportadorExit(*edtExportador);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdtExportadorKeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == ui::VK_F3 && B_exportador->Enabled()) B_exportadorClick(*B_exportador);
}

// Looks up the typed or chosen supplier and fills two dependent columns from one row, the name for
// display and the entity id.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdtExportadorExit(ui::Component&) {
    if (!detalhe::EmEdicao(MainTable)) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT RAZAO_SOCIAL, ID_ENTIDADE FROM VELDA_MAT.FORNECEDOR\n"
                                   " WHERE SITUACAO = 'A' AND CODIGO_FORNECEDOR = :codigo"));
    // The code is bound as trimmed text, so blanks around a typed code do not spoil the match.
    q.ParamByName(QStringLiteral("codigo"))->SetAsString(TextoAparado(*MainTable, "CODIGO_FORNECEDOR_EXPORTADOR"));
    q.Open();
    const bool achou = !q.IsEmpty();
    // No match, which includes an inactive supplier, sets both columns to null, so name and entity
    // id never belong to different suppliers. The code itself is not touched here.
    Escreve(*MainTable, "RAZAO_FORNECEDOR_EXPORTADOR", achou ? q.Fields(0)->Value() : QVariant());
    Escreve(*MainTable, "ID_ENTIDADE_EXPORTADOR", achou ? q.Fields(1)->Value() : QVariant());
}

// ---- Intermediary -----------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::b_IntermediadorClick(ui::Component&) {
    // Follows the same steps as the state and exporter lookups: focus, search, edit state, write,
    // then the exit handler for the name. Here the key is an entity id and not a supplier code.
    if (!MainTable || !F_PesquisaGlobal2) return;
    Foca(DBIntermediador);
    QVariant entidade;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT id_entidade, nome FROM VELDA_VEN.ENTIDADE ORDER BY nome"), 1,
                            entidade, pgWordSearch, 1, 1);
    if (entidade.isNull()) return;
    if (!detalhe::EmEdicao(MainTable)) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("IMPORT_ID_ENTIDADE_INTER"))->SetValue(entidade);
    DBIntermediadorExit(*DBIntermediador);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBIntermediadorKeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == ui::VK_F3 && b_Intermediador->Enabled()) b_IntermediadorClick(*b_Intermediador);
}

// Reads the entity and writes back both its name and its id. A code without a match is therefore
// cleared along with the name, and the row does not keep an id that has no entity.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBIntermediadorExit(ui::Component&) {
    if (!detalhe::EmEdicao(MainTable)) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT id_entidade, nome FROM VELDA_VEN.ENTIDADE WHERE id_entidade = :id"));
    q.ParamByName(QStringLiteral("id"))->SetAsString(TextoAparado(*MainTable, "IMPORT_ID_ENTIDADE_INTER"));
    q.Open();
    const bool achou = !q.IsEmpty();
    Escreve(*MainTable, "NOME_INTERMEDIADOR", achou ? q.Fields(1)->Value() : QVariant());
    Escreve(*MainTable, "IMPORT_ID_ENTIDADE_INTER", achou ? q.Fields(0)->Value() : QVariant());
}

// Shows the intermediary's label, edit, button and name for types "2" and "3" and hides them for
// other values, then empties the columns behind the hidden controls.
void TF_Nota_Entrada_Detalhe_Item_Novo::rgTipoIntermediadorClick(ui::Component&) {
    const QString tipo = rgTipoIntermediador->Value();
    const bool comIntermediador = tipo == QLatin1String("2") || tipo == QLatin1String("3");
    // The label is found by its name and may be missing, which is why the loop tests each pointer
    // before using it.
    for (ui::Control* c : {static_cast<ui::Control*>(FindComponent(QStringLiteral("lblDBIntermediador"))),
                           static_cast<ui::Control*>(DBIntermediador), static_cast<ui::Control*>(b_Intermediador),
                           static_cast<ui::Control*>(DBTextIntermediador)})
        if (c) c->SetVisible(comIntermediador);
    // Visibility is set in any state, but data is cleared only while the row is being edited, so
    // merely looking at an item changes nothing. A switch from "2" to "1" during editing drops the
    // stored intermediary.
    if (comIntermediador || !detalhe::EmEdicao(MainTable)) return;
    Escreve(*MainTable, "NOME_INTERMEDIADOR", QVariant());
    Escreve(*MainTable, "IMPORT_ID_ENTIDADE_INTER", QVariant());
}

// The surcharge belongs to transport way "1" alone: its label and edit show for that value and
// disappear for others.
void TF_Nota_Entrada_Detalhe_Item_Novo::rgViaTransporteIntermediadorClick(ui::Component&) {
    const bool maritima = rgViaTransporteIntermediador->Value() == QLatin1String("1");
    if (auto* l = static_cast<ui::Control*>(FindComponent(QStringLiteral("lbledtValorAdicionalRenov"))))
        l->SetVisible(maritima);
    edtValorAdicionalRenov->SetVisible(maritima);
    if (maritima || !detalhe::EmEdicao(MainTable)) return;
    // A hidden surcharge must not go on counting, so it is set to zero, not null, when another way
    // is chosen during editing.
    Escreve(*MainTable, "IMPORT_VALOR_ADICIONAL_RENOV", 0.0);
}

// ---- Additions --------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_AdicaoAfterOpen(data::Dataset& d) {
    d.FieldByName(QStringLiteral("DESCONTO"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    // These two columns are made writable after the dataset opens, so they can be filled in when a
    // manufacturer is chosen for an addition.
    d.FieldByName(QStringLiteral("RAZAO_SOCIAL_FABRICANTE"))->SetReadOnly(false);
    d.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetReadOnly(false);
}

// Fills the keys of a new addition: its own number from a sequence and the item it belongs to.
// Both are set at insert, before the user enters anything.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_AdicaoAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("ID_ITEM_ENTRADA_ADICAO"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_ITEM_ENTRADA_ADICAO")));
    // The item key comes from the current item row. If there is no dataset or no such column, the
    // parameter Q_Adicao was opened with is used, which names the same parent.
    const data::Field* item = MainTable ? MainTable->FindField(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")) : nullptr;
    d.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))
        ->SetValue(item ? item->Value() : Q_Adicao.ParamByName(QStringLiteral("sequencial_item_entrada"))->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Q_AdicaoBeforePost(data::Dataset& d) {
    // Shows the message, moves the focus when the addition form is on screen, and aborts. The
    // abort leaves by exception, so the post is stopped and the later checks do not run; the user
    // sees one message at a time.
    auto recusa = [this](const QString& texto, ui::Control* campo) {
        ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
        if (F_Adicao->Visible() && campo->CanFocus()) campo->SetFocus();
        rtl::Abort();
    };
    // A text made up of blanks counts as missing, just like null.
    auto vazio = [&d](const char* campo) {
        const data::Field* f = d.FieldByName(QLatin1String(campo));
        return f->IsNull() || f->AsString().trimmed().isEmpty();
    };
    // The number is checked before the manufacturer, so with both missing the first message is the
    // one about the number.
    if (vazio("NUMERO_ADICAO"))
        recusa(QStringLiteral("O campo número adição deve ser informado!"), F_Adicao->DBEdit1);
    if (vazio("CODIGO_FABRICANTE"))
        recusa(QStringLiteral("Código do Fabricante inválido ou não informado!"), F_Adicao->DBEdtCodFabricante);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton12Click(ui::Component&) {
    // An addition refers to a stored item.
    if (detalhe::EmEdicao(MainTable)) GravaItemAntesDependentes();
    // Tested after the item has been saved, so a change of the button's state during the save is
    // respected before the form opens.
    if (!SpeedButton12->Enabled()) return;
    // The parameter must be set before Open, as it limits the query to this item's additions. The
    // key is read after the save above, and a dataset that is already open is used as it is.
    if (!Q_Adicao.Active()) {
        Q_Adicao.ParamByName(QStringLiteral("sequencial_item_entrada"))
            ->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value());
        Q_Adicao.Open();
    }
    F_Adicao->NovoRegistro(&Q_Adicao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton13Click(ui::Component&) {
    // Needs an open dataset with at least one addition. The test on the button matters because the
    // menu and the grid's double click also arrive here.
    if (!SpeedButton13->Enabled() || !Q_Adicao.Active() || Q_Adicao.IsEmpty()) return;
    F_Adicao->AlteraRegistro(&Q_Adicao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton14Click(ui::Component&) {
    // The same conditions as for changing: an enabled button, an open dataset and a row to delete.
    if (!SpeedButton14->Enabled() || !Q_Adicao.Active() || Q_Adicao.IsEmpty()) return;
    F_Adicao->ExcluiRegistro(&Q_Adicao, true, 0);
}

// The menu entries and the double click hold no logic of their own. They pass through the button's
// handler, so a disabled button also blocks these ways in.
void TF_Nota_Entrada_Detalhe_Item_Novo::Adiciona4Click(ui::Component&) {
    SpeedButton12Click(*SpeedButton12);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Modifica4Click(ui::Component&) {
    SpeedButton13Click(*SpeedButton13);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Exclui4Click(ui::Component&) {
    SpeedButton14Click(*SpeedButton14);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cxGrid2DBTableView1DblClick() {
    SpeedButton13Click(*SpeedButton13);
}
