/*
 * Builds the window that edits one price release and keeps its record consistent while the user
 * moves through the fields. The bound edits write straight into the list's MainTable. Leaving a
 * code field turns the typed code into its internal key and description, then refreshes what
 * depends on it: proposed table and condition, previous price and cost, and the commercial
 * agreement box. When the order screen has filled vLiberacaoTelaPedido, showing the window copies
 * that entry into the record and calls the same exit handlers by hand, so the order of those calls
 * matters. A refused code ends in rtl::Abort, which also cuts short whatever was calling the
 * handler.
 */
#include "sales/orders/U_LiberacaoPrecoDetalhe.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_LiberacaoPreco.h"

// The constructor does not set this pointer, so it stays null until the code that creates the
// window assigns it. The destructor takes it back to null.
TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe = nullptr;

namespace {

using Valores = ValoresConsulta;

// Shows the text with a single OK button and returns, so it does not stop the caller. Handlers
// that must refuse a value call rtl::Abort() right after it.
void aviso(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
}

}  // namespace

// Creates the controls in code, binds them to the owner list's data source and attaches the
// handlers last. The two queries get only their text here; they are opened later, when a code is
// left or the agreement is loaded.
TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(ui::Component* owner, const QString& name)
    : TF_DetailGrid5(owner, name),
      Q_Entidade(&Data_Base(), "Q_Entidade"),
      qryAcordoComercial(&Data_Base(), "qryAcordoComercial") {
    SetCaption(QStringLiteral("Detalhes da Liberação de Preço"));
    SetClientWidth(640);
    SetClientHeight(420);
    // One query serves both the client and the representative exits. Each of them closes it, binds
    // its own code and opens it again, so its row belongs to whichever handler ran last.
    Q_Entidade.SQL().SetText(
        QStringLiteral("SELECT ID_ENTIDADE, NOME_FANTASIA FANTASIA, ATIVA FROM VELDA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :CODIGO_ENTIDADE"));
    // A null column in a discount row means the row holds for every value of that column. The
    // descending order puts the more specific rows first, company before client, and the code
    // reads just the first row. For example, a row for company 1 with no client sorts ahead of a
    // row with no company for client 50, because 1 beats 0 in the first sort key.
    qryAcordoComercial.SQL().SetText(QStringLiteral(
        "SELECT DESCONTO_INSTRUCAO DESCONTO_FIXO, DESCONTO_INSTRUCAO_ACRESCIDO DESCONTO_ACRESCIDO\n"
        "  FROM VELDA_VEN.CONDICAO_DESCONTO\n"
        " WHERE (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
        "   AND (CODIGO_CLIENTE IS NULL OR CODIGO_CLIENTE = :CODIGO_CLIENTE)\n"
        "   AND (CODIGO_REPRESENTANTE IS NULL OR CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)\n"
        "   AND (SEQUENCIAL_CONDICAO_PAGAMENTO IS NULL OR SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
        " ORDER BY NVL(CODIGO_EMPRESA, 0) DESC, NVL(CODIGO_CLIENTE, 0) DESC, NVL(CODIGO_REPRESENTANTE, 0) DESC,\n"
        "          NVL(SEQUENCIAL_ESPECIE_COBRANCA, 0) DESC, NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, 0) DESC"));

    // With an owner that is not the list the cast gives null, and the edits and checks below are
    // then created without a binding. Lista() has its own fallback for that case.
    auto* lista = dynamic_cast<TF_LiberacaoPreco*>(owner);
    data::DataSource* ds = lista ? lista->DS_MainTable : nullptr;

    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, l->Width(), 15);  // as wide as its caption, clear of its neighbours
        return l;
    };
    // Creates an edit bound to a field of the release. The read-only form is for descriptions and
    // other values filled by code: it is grey and left out of the tab order, so Tab goes from one
    // typed field to the next.
    auto edit = [this, ds](ui::Control* pai, const QString& nome, const QString& campo, int x, int y, int w,
                           bool somenteLeitura = false) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->SetBounds(x, y, w, 21);
        if (ds) e->Bind(ds, campo);
        if (somenteLeitura) {
            e->SetReadOnly(true);
            e->SetTabStop(false);
            e->SetColor(ui::clBtnFace);
        }
        return e;
    };
    auto botao = [this](ui::Control* pai, const QString& nome, const QString& dica, int x, int y) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetBounds(x, y, 23, 22);
        b->SetCaption(QStringLiteral("..."));
        b->SetHint(dica);
        b->SetShowHint(true);
        return b;
    };
    // The field receives "1" when ticked and "0" when not, which suits the numeric flag fields
    // that other methods read or write as numbers.
    auto check = [this, ds](ui::Control* pai, const QString& nome, const QString& texto, const QString& campo,
                            int x, int y, int w = 180) {
        auto* c = new ui::DBCheckBox(this, nome, pai);
        c->SetCaption(texto);
        c->SetBounds(x, y, w, 17);
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        if (ds) c->Bind(ds, campo);
        return c;
    };

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alTop);
    Panel1->SetHeight(210);
    Panel1->SetCaption(QString());
    rotulo(Panel1, QStringLiteral("Label1"), QStringLiteral("Cliente"), 8, 6);
    DBEdit1 = edit(Panel1, QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_ENTIDADE_CLIENTE"), 8, 22, 80);
    SpeedButton8 = botao(Panel1, QStringLiteral("SpeedButton8"), QStringLiteral("Pesquisa Clientes"), 90, 21);
    DBEdit_Cliente = edit(Panel1, QStringLiteral("DBEdit_Cliente"), QStringLiteral("Cliente"), 116, 22, 200, true);
    rotulo(Panel1, QStringLiteral("Label2"), QStringLiteral("Produto"), 324, 6);
    DBEdit2 = edit(Panel1, QStringLiteral("DBEdit2"), QStringLiteral("CODIGO_PRODUTO"), 324, 22, 70);
    SpeedButton1 = botao(Panel1, QStringLiteral("SpeedButton1"), QStringLiteral("Pesquisa Produtos"), 396, 21);
    DBEdit_Produto = edit(Panel1, QStringLiteral("DBEdit_Produto"), QStringLiteral("Produto"), 422, 22, 200, true);
    rotulo(Panel1, QStringLiteral("Label3"), QStringLiteral("Representante"), 8, 50);
    DBEdit3 = edit(Panel1, QStringLiteral("DBEdit3"), QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"), 8, 66, 80);
    SpeedButton2 = botao(Panel1, QStringLiteral("SpeedButton2"), QStringLiteral("Pesquisa Representantes"), 90, 65);
    DBEdit_Representante =
        edit(Panel1, QStringLiteral("DBEdit_Representante"), QStringLiteral("Representante"), 116, 66, 200, true);
    rotulo(Panel1, QStringLiteral("Label4"), QStringLiteral("Data"), 324, 50);
    DBDateEdit1 = new ui::DBDateEdit(this, QStringLiteral("DBDateEdit1"), Panel1);
    DBDateEdit1->SetBounds(324, 66, 100, 21);
    if (ds) DBDateEdit1->Bind(ds, QStringLiteral("Data"));
    rotulo(Panel1, QStringLiteral("Label5"), QStringLiteral("Tabela de Preço"), 8, 94);
    DBEdit5 = edit(Panel1, QStringLiteral("DBEdit5"), QStringLiteral("Número Tabela"), 8, 110, 80);
    SpeedButton3 = botao(Panel1, QStringLiteral("SpeedButton3"), QStringLiteral("Pesquisa Tabela de Preços"), 90, 109);
    DBEdit_Tabela = edit(Panel1, QStringLiteral("DBEdit_Tabela"), QStringLiteral("Tabela Preço"), 116, 110, 200, true);
    rotulo(Panel1, QStringLiteral("Label6"), QStringLiteral("Condição"), 324, 94);
    DBEdit6 = edit(Panel1, QStringLiteral("DBEdit6"), QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), 324, 110, 70);
    SpeedButton4 =
        botao(Panel1, QStringLiteral("SpeedButton4"), QStringLiteral("Pesquisa Condições de Pagamento"), 396, 109);
    DBEdit_Condicao =
        edit(Panel1, QStringLiteral("DBEdit_Condicao"), QStringLiteral("Condição Pagamento"), 422, 110, 200, true);
    cxDBCheckBox4 = check(Panel1, QStringLiteral("cxDBCheckBox4"), QStringLiteral("Liberar Rede"), QStringLiteral("REDE"),
                          8, 140);
    // Stays hidden until CarregaAcordoComercial finds an agreement for the release. Its controls
    // are plain ones without a binding, because what they show comes from the agreement query and
    // is not stored in the release.
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), Panel1);
    GroupBox1->SetCaption(QStringLiteral("Acordo Comercial"));
    GroupBox1->SetBounds(200, 136, 420, 66);
    GroupBox1->SetVisible(false);
    rotulo(GroupBox1, QStringLiteral("Label7"), QStringLiteral("Desconto Fixo"), 8, 16);
    edtDescontoFixo = new ui::Edit(this, QStringLiteral("edtDescontoFixo"), GroupBox1);
    edtDescontoFixo->SetBounds(8, 34, 60, 21);
    edtDescontoFixo->SetReadOnly(true);
    rotulo(GroupBox1, QStringLiteral("Label8"), QStringLiteral("%"), 70, 37);
    chkDescontoAcrescido = new ui::CheckBox(this, QStringLiteral("chkDescontoAcrescido"), GroupBox1);
    chkDescontoAcrescido->SetCaption(QStringLiteral("Desconto Acrescido"));
    chkDescontoAcrescido->SetBounds(96, 36, 140, 17);
    chkDescontoAcrescido->SetEnabled(false);
    rotulo(GroupBox1, QStringLiteral("Label9"), QStringLiteral("Valor Tabela"), 250, 16);
    edtValorTabela = new ui::Edit(this, QStringLiteral("edtValorTabela"), GroupBox1);
    edtValorTabela->SetBounds(250, 34, 120, 21);
    edtValorTabela->SetReadOnly(true);

    // The planned quantity has a panel to itself so that ExibeQuantidadePrevista can hide the
    // label and the edit together. Panel3 is aligned to the client area and takes up the room that
    // is left.
    Panel2 = new ui::Panel(this, QStringLiteral("Panel2"), this);
    Panel2->SetAlign(ui::alTop);
    Panel2->SetHeight(48);
    Panel2->SetCaption(QString());
    rotulo(Panel2, QStringLiteral("Label10"), QStringLiteral("Quantidade Prevista"), 8, 4);
    DBEdit9 = edit(Panel2, QStringLiteral("DBEdit9"), QStringLiteral("PESO_MINIMO_LIBERACAO"), 8, 20, 100);

    Panel3 = new ui::Panel(this, QStringLiteral("Panel3"), this);
    Panel3->SetAlign(ui::alClient);
    Panel3->SetCaption(QString());
    rotulo(Panel3, QStringLiteral("Label11"), QStringLiteral("Preço Anterior"), 8, 6);
    DBEdit_PrecoAnterior =
        edit(Panel3, QStringLiteral("DBEdit_PrecoAnterior"), QStringLiteral("Preço Anterior"), 8, 22, 110, true);
    Label_PrecoLiberado = rotulo(Panel3, QStringLiteral("Label12"), QStringLiteral("Preço Liberado"), 130, 6);
    DBEdit4 = edit(Panel3, QStringLiteral("DBEdit4"), QStringLiteral("Preço Liberado"), 130, 22, 110);
    rotulo(Panel3, QStringLiteral("Label13"), QStringLiteral("Comissão"), 252, 6);
    DBEdit7 = edit(Panel3, QStringLiteral("DBEdit7"), QStringLiteral("COMISSAO"), 252, 22, 80);
    cxDBCheckBox1 = check(Panel3, QStringLiteral("cxDBCheckBox1"), QStringLiteral("Altera Comissão"),
                          QStringLiteral("ALTERA_COMISSAO"), 340, 24, 136);  // ends before the user's edit
    rotulo(Panel3, QStringLiteral("Label14"), QStringLiteral("Usuário Liberação"), 480, 6);
    DBEdit_Usuario =
        edit(Panel3, QStringLiteral("DBEdit_Usuario"), QStringLiteral("Usuário Liberação"), 480, 22, 140, true);
    rotulo(Panel3, QStringLiteral("Label15"), QStringLiteral("Preço Custo Anterior"), 8, 54);
    DBEdit_CustoAnterior = edit(Panel3, QStringLiteral("DBEdit_CustoAnterior"), QStringLiteral("PRECO_CUSTO_ANTERIOR"),
                                8, 70, 110, true);
    rotulo(Panel3, QStringLiteral("Label16"), QStringLiteral("Preço Custo Liberado"), 130, 54);
    DBEdit8 = edit(Panel3, QStringLiteral("DBEdit8"), QStringLiteral("PRECO_CUSTO_LIBERADO"), 130, 70, 110);
    cxDBCheckBox2 = check(Panel3, QStringLiteral("cxDBCheckBox2"), QStringLiteral("Altera Preço Custo"),
                          QStringLiteral("ALTERA_PRECO_CUSTO"), 252, 72);
    // This check has no click handler: ticking it changes just its field. On a new release
    // DataExit writes the same field when it finds a price, so a tick made before the product or
    // quantity is left can be replaced.
    cxDBCheckBox3 = check(Panel3, QStringLiteral("cxDBCheckBox3"), QStringLiteral("Forçar Venda Liberada"),
                          QStringLiteral("VENDA_LIBERADA"), 8, 104);
    cxDBCheckBox3->SetHint(QStringLiteral(
        "A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela de preços"));
    cxDBCheckBox3->SetShowHint(true);

    // The exits do the real work of the window. PreencheDadosPedido calls the same methods
    // directly and Pesquisa runs them through OnExit, so a value that is typed, picked or received
    // from the order goes through the same checks.
    DBEdit1->OnExit = [this](ui::Component& s) { DBEdit1Exit(s); };
    DBEdit2->OnExit = [this](ui::Component& s) { DBEdit2Exit(s); };
    DBEdit3->OnExit = [this](ui::Component& s) { DBEdit3Exit(s); };
    DBEdit4->OnExit = [this](ui::Component& s) { DBEdit4Exit(s); };
    DBEdit5->OnExit = [this](ui::Component& s) { DBEdit5Exit(s); };
    DBEdit6->OnExit = [this](ui::Component& s) { DBEdit6Exit(s); };
    DBEdit9->OnExit = [this](ui::Component& s) { DBEdit9Exit(s); };
    DBDateEdit1->OnExit = [this](ui::Component& s) { DataExit(s); };
    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](ui::Component& s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](ui::Component& s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](ui::Component& s) { SpeedButton4Click(s); };
    SpeedButton8->OnClick = [this](ui::Component& s) { SpeedButton8Click(s); };
    // F3 in a code edit opens its lookup.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {
        {DBEdit1, SpeedButton8}, {DBEdit2, SpeedButton1}, {DBEdit3, SpeedButton2}, {DBEdit5, SpeedButton3},
        {DBEdit6, SpeedButton4}};
    for (const auto& [e, b] : f3) {
        // The init capture copies the button pointer, since a lambda in C++17 cannot capture a
        // structured binding by name. The Enabled() test keeps F3 from opening a lookup whose
        // button is locked, as on an existing release or for the condition of a "UN" table.
        e->OnKeyDown = [b = b](ui::Control&, int& key, ui::TShiftState) {
            if (key == ui::VK_F3 && b->Enabled()) b->Click();
        };
    }
    // Both checks share one handler, which tells them apart by the sender's address.
    cxDBCheckBox1->OnClick = [this](ui::Component& s) { cxDBCheckBox1Click(s); };
    cxDBCheckBox2->OnClick = [this](ui::Component& s) { cxDBCheckBox1Click(s); };
    // The representative comes first because the client and table lookups are filtered by it.
    FirstTabField = DBEdit3;
}

// The global is cleared only when it points to this instance, so destroying another detail window
// does not disconnect the current one.
TF_LiberacaoPrecoDetalhe::~TF_LiberacaoPrecoDetalhe() {
    if (F_LiberacaoPrecoDetalhe == this) F_LiberacaoPrecoDetalhe = nullptr;
}

// Prefers the list that owns this window and falls back to the global one. The result is null when
// neither exists, and the callers use it without a test, so a list must be alive while the window
// works.
TF_LiberacaoPreco* TF_LiberacaoPrecoDetalhe::Lista() const {
    if (auto* l = dynamic_cast<TF_LiberacaoPreco*>(Owner())) return l;
    return F_LiberacaoPreco;
}

// Returns the list's own query, not a copy: a SetValue on it changes the list's current record,
// and moving its cursor would change the release shown here.
data::Query& TF_LiberacaoPrecoDetalhe::Liberacao() const {
    return *Lista()->MainTable;
}

// True while the record is being inserted or changed. A method that may run in browse state checks
// this before it writes, and either calls Edit() first or leaves the record alone.
bool TF_LiberacaoPrecoDetalhe::EmEdicao() const {
    const auto estado = Liberacao().State();
    return estado == data::dsInsert || estado == data::dsEdit;
}

// ---- Show and close -------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    data::Query& L = Liberacao();
    // 1. The keys are typed only for a new release.
    const bool inserindo = L.State() == data::dsInsert;
    // This has to come before the order data is copied. DBEdit6 becomes writable here for a new
    // release, DBEdit5Exit may lock it again for a "UN" table, and PreencheDadosPedido then looks
    // at that flag to decide whether to copy the condition.
    for (ui::DBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9}) e->SetReadOnly(!inserindo);
    DBDateEdit1->SetReadOnly(!inserindo);
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton8})
        b->SetEnabled(inserindo);
    // 2. Commission and cost under their checks.
    AplicaCheck(cxDBCheckBox1, DBEdit7, QStringLiteral("COMISSAO"));
    // AplicaCheck is called directly because the click handler ignores clicks until Ativo is set.
    // If the record is already in insert or edit state, an unticked check writes 0 to its field at
    // this point.
    AplicaCheck(cxDBCheckBox2, DBEdit8, QStringLiteral("PRECO_CUSTO_LIBERADO"));
    // From here on clicks on the two checks count as the user's. Clicks raised earlier, while the
    // window was still being prepared, are ignored.
    Ativo = true;
    // 3-4.
    ExibeQuantidadePrevista(L.FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger() == 1);
    // A filled vLiberacaoTelaPedido is what marks order mode. The test is also the guard for
    // PreencheDadosPedido, which takes the first entry without checking that there is one.
    if (!vLiberacaoTelaPedido.empty()) PreencheDadosPedido();
    // 5. A release bound to an order item is not edited from the list's own screen.
    const bool doPedido = Lista()->Visible() && !L.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->IsNull();
    // Disabling the panels blocks every control inside them at once. When the release is opened
    // from the order the list is not visible, doPedido is false and the panels stay usable.
    for (ui::Panel* p : {Panel1, Panel2, Panel3}) p->SetEnabled(!doPedido);
    // 6.
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
    // An existing release can be looked at without leaving any field, so the agreement is loaded
    // here as well as in the exits. It runs last in order to use the client, representative and
    // condition that the order copy may have written.
    CarregaAcordoComercial();
}

// The base class may change the action. With caNone the window stays open and its checks must keep
// answering, so Ativo is dropped only on a real close. The next show then starts with clicks
// ignored again.
void TF_LiberacaoPrecoDetalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    TF_DetailGrid5::FormClose(sender, action);
    if (action != ui::caNone) Ativo = false;
}

// Ties an edit to its check. Ticking opens the edit and moves the focus to it; unticking greys it
// and writes 0, so no hidden commission or cost is left in the record. For example, unticking with
// a commission of 2.5 stores 0, and ticking again shows 0, not 2.5. In browse state nothing is
// written.
void TF_LiberacaoPrecoDetalhe::AplicaCheck(ui::DBCheckBox* check, ui::DBEdit* edit, const QString& campo) {
    const bool marcado = check->Checked();
    edit->SetEnabled(marcado);
    edit->SetColor(marcado ? ui::clWindow : ui::clBtnFace);
    if (marcado) {
        if (edit->CanFocus()) edit->SetFocus();
    } else if (EmEdicao()) {
        Liberacao().FieldByName(campo)->SetAsFloat(0);
    }
}

// Answers for both checks: cxDBCheckBox2 controls the cost, and any other sender is taken as the
// commission check.
void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click(ui::Component& sender) {
    if (!Ativo) return;
    if (&sender == cxDBCheckBox2)
        AplicaCheck(cxDBCheckBox2, DBEdit8, QStringLiteral("PRECO_CUSTO_LIBERADO"));
    else
        AplicaCheck(cxDBCheckBox1, DBEdit7, QStringLiteral("COMISSAO"));
}

// ---- People -------------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::DBEdit3Exit(ui::Component&) {
    // The user types an entity code, but the release is keyed by CODIGO_REPRESENTANTE. The handler
    // goes from the code to ID_ENTIDADE and from there to the representative. An empty code clears
    // the key and the name; a code of 0, or a record that RegistroAlterado does not report as
    // changed, skips the search but still refreshes the proposals.
    data::Query& L = Liberacao();
    data::Field* codigo = L.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"));
    if (codigo->IsNull()) {
        L.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Clear();
        L.FieldByName(QStringLiteral("Representante"))->Clear();
    } else if (codigo->AsFloat() != 0 && RegistroAlterado(&L)) {
        Q_Entidade.Close();
        Q_Entidade.ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(codigo->Value());
        Q_Entidade.Open();
        // An unknown code gives entity 0 here. The case is not reported yet: the lookup below
        // searches with that 0, and a missing result is what triggers the message.
        const double entidade = Q_Entidade.IsEmpty() ? 0 : Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
        const QVariant representante = BuscaValorCampo(QStringLiteral("VELDA_FIN.REPRESENTANTE"),
                                                       QStringLiteral("CODIGO_REPRESENTANTE"),
                                                       QStringLiteral("ID_ENTIDADE"), entidade);
        // The key is written before it is tested, so after a failed search the record holds an
        // empty key and not the previous representative's key beside the new code.
        L.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetValue(representante);
        if (!representante.isValid() || representante.isNull()) {
            aviso(QStringLiteral("Representante não cadastrado!"), ui::mtWarning);
            if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
            rtl::Abort();
        }
        // Q_Entidade still stands on the row found above. An entity that was not found or is not a
        // representative has already aborted.
        L.FieldByName(QStringLiteral("Representante"))->SetValue(Q_Entidade.FieldByName(QStringLiteral("FANTASIA"))->Value());
        if (EntidadeAtiva(entidade) == 0) {
            aviso(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                 "Entidades! "),
                  ui::mtError);
            rtl::Abort();
        }
    }
    // Both calls also run when the code was cleared. SugerePadroesCliente then returns without
    // proposing, but the agreement depends on the representative and has to be searched again.
    SugerePadroesCliente();
    CarregaAcordoComercial();
}

void TF_LiberacaoPrecoDetalhe::DBEdit1Exit(ui::Component&) {
    // Works like the representative's exit, from entity code to ID_ENTIDADE to CODIGO_CLIENTE. The
    // difference is code 0: here it is searched like any other code and is excused only from the
    // inactive test further down.
    data::Query& L = Liberacao();
    data::Field* codigo = L.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"));
    if (codigo->IsNull()) {
        L.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Clear();
        L.FieldByName(QStringLiteral("Cliente"))->Clear();
    } else if (RegistroAlterado(&L)) {
        Q_Entidade.Close();
        Q_Entidade.ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(codigo->Value());
        Q_Entidade.Open();
        const double entidade = Q_Entidade.IsEmpty() ? 0 : Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
        const QVariant cliente = BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                                                 QStringLiteral("ID_ENTIDADE"), entidade);
        // Written even when nothing was found, so that a refused code does not keep the previous
        // client's key.
        L.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
        if (!cliente.isValid() || cliente.isNull()) {
            aviso(QStringLiteral("Cliente não cadastrado!"), ui::mtWarning);
            if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
            rtl::Abort();
        }
        L.FieldByName(QStringLiteral("Cliente"))->SetValue(Q_Entidade.FieldByName(QStringLiteral("FANTASIA"))->Value());
        // Code 0 is let through without asking whether the entity is active. For other codes a
        // result of 0 from EntidadeAtiva refuses the client.
        if (codigo->AsFloat() != 0 && EntidadeAtiva(entidade) == 0) {
            aviso(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                 "Entidades! "),
                  ui::mtError);
            rtl::Abort();
        }
    }
    // The client and the representative can be filled in either order. Whichever exit runs second
    // finds both codes present and makes the proposals.
    SugerePadroesCliente();
    CarregaAcordoComercial();
}

// ---- Proposals ----------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::SugerePadroesCliente() {
    data::Query& L = Liberacao();
    // The proposals need both people, because the table search may fall back from the client to
    // the representative. With one of them missing, the table and condition stay as they are.
    if (L.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->IsNull() ||
        L.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->IsNull())
        return;
    // The table goes first: the condition search is bound to SEQUENCIAL_TABELA_PRECO, which this
    // call may just have changed.
    SugereTabelaPreco();
    SugereCondicaoPagamento();
}

// Looks first among the client's own tables and takes the top row, with the one marked PADRAO in
// front. If no table number is in the record after that, the representative's tables are tried,
// and one is taken only when it is the single candidate. Cancelled tables are left out of both
// searches.
void TF_LiberacaoPrecoDetalhe::SugereTabelaPreco() {
    data::Query& L = Liberacao();
    // With decentralised tables the company filter and its parameter go in together. The text
    // names :CODIGO_EMPRESA only in that case, so the two conditions on daEmpresa must stay in
    // step.
    const bool daEmpresa = Lista()->TabelaPrecoDescentralizada();
    const QString empresa = daEmpresa ? QStringLiteral("   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n") : QString();
    // Key, number and description are written as a set, so the number on screen matches the key
    // used for pricing.
    auto aplica = [&L](data::Query& Q) {
        L.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->SetValue(Q.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
        L.FieldByName(QStringLiteral("Número Tabela"))->SetValue(Q.FieldByName(QStringLiteral("NUMERO_TABELA"))->Value());
        L.FieldByName(QStringLiteral("Tabela Preço"))->SetValue(Q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
    };
    Valores valores{{QStringLiteral("CODIGO_CLIENTE"), L.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}};
    if (daEmpresa) valores.emplace_back(QStringLiteral("CODIGO_EMPRESA"), Lista()->EmpresaSelecionada());
    auto Q = AbreConsultaLiberacao(QStringLiteral("SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO\n"
                                 "  FROM VELDA_FIN.CLIENTE_TABELA_PRECO CT, VELDA_VEN.TABELA_PRECO T\n"
                                 " WHERE CT.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                                 "   AND T.SEQUENCIAL_TABELA_PRECO = CT.SEQUENCIAL_TABELA_PRECO\n"
                                 "   AND NVL(T.CANCELADO, 0) <> 1\n") +
                      empresa + QStringLiteral(" ORDER BY NVL(CT.PADRAO, 0) DESC"),
                  valores);
    // The client's table replaces whatever was in the record, including a number typed earlier. If
    // the client has no table, the earlier number stays.
    if (!Q->IsEmpty()) aplica(*Q);
    // A number already present ends the search here, whether it came from the client or was there
    // before. The representative's table fills a gap and does not replace a choice.
    if (!L.FieldByName(QStringLiteral("Número Tabela"))->IsNull() ||
        L.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->IsNull())
        return;
    // Replaces the client parameter in position 0 and keeps the company, if there is one, in
    // position 1 for the second query. The client must therefore remain the first entry of the
    // list.
    valores[0] = {QStringLiteral("CODIGO_REPRESENTANTE"), L.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()};
    auto R = AbreConsultaLiberacao(QStringLiteral("SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO\n"
                                 "  FROM VELDA_VEN.TABELA_PRECO_REPRESENTANTE TR, VELDA_VEN.TABELA_PRECO T\n"
                                 " WHERE TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
                                 "   AND T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO\n"
                                 "   AND NVL(T.CANCELADO, 0) <> 1\n") +
                      empresa,
                  valores);
    // With two or more tables there is no ground for choosing one, so the field stays empty for
    // the user. With exactly one it is filled in.
    if (R->RecordCount() == 1) aplica(*R);
}

void TF_LiberacaoPrecoDetalhe::SugereCondicaoPagamento() {
    data::Query& L = Liberacao();
    // Both queries below share these parameters. The table key comes from the record, so the
    // result follows the table that SugereTabelaPreco has just proposed.
    const Valores valores{{QStringLiteral("CLIENTE"), L.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat()},
                          {QStringLiteral("TABELA"), L.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsFloat()}};
    auto Q = AbreConsultaLiberacao(SqlCondicoesValidasParaTabela(), valores);
    // A single valid condition is taken as it is. Otherwise the search is repeated for those
    // marked PRINCIPAL: with three valid conditions of which one is marked, the first query counts
    // 3, the second returns 1 and that one is proposed. With no valid condition the second query
    // is empty too.
    if (Q->RecordCount() != 1)
        Q = AbreConsultaLiberacao(SqlCondicoesValidasParaTabela(QStringLiteral("   AND NVL(CS.PRINCIPAL, 0) = 1")), valores);
    // Without a candidate the condition already in the record is left untouched.
    if (Q->IsEmpty()) return;
    L.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->SetValue(Q->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->Value());
    L.FieldByName(QStringLiteral("Condição Pagamento"))->SetValue(Q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    L.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.CONDICAO_PAGAMENTO"),
                                   QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                   QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                                   Q->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->Value()));
}

// ---- Table and condition -------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::DBEdit5Exit(ui::Component&) {
    // Finds the table by its typed number and adapts the window to it: whether a condition may be
    // given and whether a planned quantity applies. An empty number clears the key and the
    // description; 0 or an unchanged record skips the search.
    data::Query& L = Liberacao();
    data::Field* numeroTabela = L.FieldByName(QStringLiteral("Número Tabela"));
    if (numeroTabela->IsNull()) {
        L.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Clear();
        L.FieldByName(QStringLiteral("Tabela Preço"))->Clear();
    } else if (numeroTabela->AsString() != QLatin1String("0") && RegistroAlterado(&L)) {
        // The number is compared as text, so a typed value with letters simply finds no row and
        // does not raise a conversion error in the database. It also has to match digit for digit:
        // "7" finds table 7, "007" does not.
        QString sql = QStringLiteral(
            "SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA\n"
            "  FROM VELDA_VEN.TABELA_PRECO WHERE TO_CHAR(NUMERO_TABELA) = :NUMERO_TABELA");
        Valores valores{{QStringLiteral("NUMERO_TABELA"), numeroTabela->AsString()}};
        // Here the company comes from the release itself, not from the list's company box.
        // CODIGO_EMPRESA must therefore be in the record before this exit runs, which is why
        // PreencheDadosPedido sets it first.
        if (Lista()->TabelaPrecoDescentralizada()) {
            sql += QStringLiteral(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
            valores.emplace_back(QStringLiteral("CODIGO_EMPRESA"), L.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        }
        auto Q = AbreConsultaLiberacao(sql, valores);
        if (Q->IsEmpty()) {
            aviso(QStringLiteral("Tabela de preço não cadastrada!"), ui::mtWarning);
            if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
            rtl::Abort();
        }
        L.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->SetValue(Q->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
        L.FieldByName(QStringLiteral("Tabela Preço"))->SetValue(Q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        // A "UN" table accepts any condition, so none is kept on the release: the fields are
        // cleared and locked. For the other types the condition is opened for typing.
        HabilitaCondicao(Q->FieldByName(QStringLiteral("TIPO_PRECO"))->AsString() != QLatin1String("UN"));
        ExibeQuantidadePrevista(Q->FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger() == 1);
    }
    // The call above may have cleared the condition, which is one of the keys of the agreement
    // search.
    CarregaAcordoComercial();
}

// Opens or locks the payment condition as a whole: the fields, the edit and its lookup button.
// With the button disabled, F3 is blocked as well.
void TF_LiberacaoPrecoDetalhe::HabilitaCondicao(bool permitida) {
    data::Query& L = Liberacao();
    if (!permitida) {
        // The fields can be cleared only in insert or edit state, so a record being browsed is put
        // into edit first.
        if (!EmEdicao()) L.Edit();
        L.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->Clear();
        L.FieldByName(QStringLiteral("Condição Pagamento"))->Clear();
        L.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Clear();
    }
    // This flag is more than appearance. In order mode PreencheDadosPedido reads it to know
    // whether the order's condition belongs on the release.
    DBEdit6->SetReadOnly(!permitida);
    DBEdit6->SetColor(permitida ? ui::clWindow : ui::clMenu);
    SpeedButton4->SetEnabled(permitida);
}

void TF_LiberacaoPrecoDetalhe::ExibeQuantidadePrevista(bool variaUnidade) {
    // The planned quantity belongs to tables that vary by unit sold only.
    Panel2->SetVisible(variaUnidade);
    // In browse state the panel is shown or hidden and the record is left unchanged.
    if (!EmEdicao()) return;
    data::Query& L = Liberacao();
    // The flag is kept in the record because DataExit reads it there when it decides whether the
    // quantity takes part in the price.
    L.FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->SetAsInteger(variaUnidade ? 1 : 0);
    // A quantity typed for an earlier table would otherwise stay in the record behind a hidden
    // panel and be saved with it.
    if (!variaUnidade) L.FieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"))->Clear();
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit(ui::Component&) {
    data::Query& L = Liberacao();
    data::Field* codigo = L.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"));
    // Clears code, description and key together. It serves both an emptied field and a refused
    // condition, so none of the three is left without the others.
    auto limpa = [&L] {
        for (const char* c : {"CODIGO_CONDICAO_PAGAMENTO", "Condição Pagamento", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            L.FieldByName(QString::fromUtf8(c))->Clear();
    };
    if (codigo->IsNull()) {
        limpa();
    } else {
        // Code 0 or an unchanged record skips just this lookup. The validity check below still
        // runs.
        if (codigo->AsString() != QLatin1String("0") && RegistroAlterado(&L)) {
            auto Q = AbreConsultaLiberacao(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO FROM VELDA_VEN.CONDICAO_PAGAMENTO\n"
                                         " WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO"),
                          {{QStringLiteral("CODIGO"), codigo->AsString()}});
            // An unknown code gets no message of its own: key and description become null, and the
            // validity check below decides with that.
            L.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))
                ->SetValue(Q->IsEmpty() ? QVariant() : Q->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value());
            L.FieldByName(QStringLiteral("Condição Pagamento"))
                ->SetValue(Q->IsEmpty() ? QVariant() : Q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        }
        // Checked at every exit with a code present, even if the condition did not change, because
        // the client or the table may have changed since it was accepted.
        if (!CondicaoValidaParaTabela(L.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat(),
                                      L.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsFloat(),
                                      L.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsFloat())) {
            aviso(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
                  ui::mtWarning);
            // The refused condition is removed before the abort, so it cannot stay in the record
            // and be saved later.
            limpa();
            rtl::Abort();
        }
    }
    CarregaAcordoComercial();
}

// ---- Product, prices and bands --------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::DBEdit2Exit(ui::Component& sender) {
    // Searches the product whenever a code is present, without asking whether the record changed,
    // so leaving the field again also refreshes the price. The search covers the whole product
    // register; whether the product has a price in the table is settled by DataExit.
    data::Query& L = Liberacao();
    data::Field* codigo = L.FieldByName(QStringLiteral("CODIGO_PRODUTO"));
    if (!codigo->IsNull()) {
        auto Q = AbreConsultaLiberacao(QStringLiteral("SELECT SEQUENCIAL_PRODUTO, DESCRICAO FROM VELDA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO"),
                      {{QStringLiteral("CODIGO"), codigo->Value()}});
        if (Q->IsEmpty()) {
            aviso(QStringLiteral("Produto não cadastrado!"), ui::mtWarning);
            if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
            rtl::Abort();
        }
        L.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetValue(Q->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
        L.FieldByName(QStringLiteral("Produto"))->SetValue(Q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    } else {
        L.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Clear();
        L.FieldByName(QStringLiteral("Produto"))->Clear();
    }
    // Pricing uses SEQUENCIAL_PRODUTO, so it must follow the lines that set or clear that key. The
    // table value comes after it because it is worked out from the previous price that DataExit
    // may have just written.
    DataExit(sender);
    ExibeValorTabela(descontoAcrescido_, descontoFixo_, L.FieldByName(QStringLiteral("Preço Anterior"))->AsFloat());
}

void TF_LiberacaoPrecoDetalhe::DataExit(ui::Component&) {
    data::Query& L = Liberacao();
    // Only a new release takes its previous price from the table. An existing one keeps the price
    // and cost recorded when it was made, even if the table has changed since.
    if (L.State() != data::dsInsert) return;
    // The quantity counts only for tables that vary by unit sold. With the flag at 1 and a
    // quantity of 500 the price is asked for 500; with the flag at 0 it is asked for 0, whatever
    // the field holds.
    const bool varia = L.FieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger() == 1;
    const auto preco = PrecoTabelaLiberacao(L.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsFloat(),
                                            L.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat(),
                                            L.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsFloat(),
                                            varia ? L.FieldByName(QStringLiteral("PESO_MINIMO_LIBERACAO"))->AsFloat() : 0);
    // When no price is found the previous price, the cost and the sale flag stay as they were, and
    // no message is shown.
    if (!preco) return;
    L.FieldByName(QStringLiteral("Preço Anterior"))->SetAsFloat(preco->Preco);
    L.FieldByName(QStringLiteral("PRECO_CUSTO_ANTERIOR"))->SetAsFloat(preco->PrecoCusto);
    L.FieldByName(QStringLiteral("VENDA_LIBERADA"))->SetAsFloat(preco->VendaLiberada.toDouble());
}

// In a table that varies by unit sold the quantity decides the price, so leaving this field prices
// the release again.
void TF_LiberacaoPrecoDetalhe::DBEdit9Exit(ui::Component& sender) {
    DataExit(sender);
}

void TF_LiberacaoPrecoDetalhe::DBEdit4Exit(ui::Component&) {
    data::Query& L = Liberacao();
    const double anterior = L.FieldByName(QStringLiteral("Preço Anterior"))->AsFloat();
    const double liberado = L.FieldByName(QStringLiteral("Preço Liberado"))->AsFloat();
    // The band check expects a reduction. Going from 20.00 to 18.50 continues to it; going from
    // 20.00 to 21.00, or keeping 20.00, returns here without a message.
    if (ComparaDecimais(4, anterior, liberado) <= 0) return;
    // Advisory only: the post applies the bands.
    const TResultadoFaixaLiberacao faixa = AvaliaFaixaLiberacao(TFormaFaixaLiberacao::Estrita, anterior, liberado);
    if (faixa.DentroFaixa) return;
    // The permission is read only when the price falls outside the bands, which spares a query on
    // the common path. A user who may go beyond them sees no warning. The released price stays in
    // the record in either case.
    if (!PermiteLiberacaoForaFaixa(Lista()->Q_PermissaoUsuario)) aviso(faixa.Mensagem, ui::mtWarning);
}

// Searches the discount agreement for the release's company, client, representative and condition
// and shows it beside the keys. The box is hidden first, so that an early return does not leave
// the previous client's agreement on screen.
void TF_LiberacaoPrecoDetalhe::CarregaAcordoComercial() {
    GroupBox1->SetVisible(false);
    data::Query& L = Liberacao();
    if (!L.Active()) return;
    qryAcordoComercial.Close();
    qryAcordoComercial.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(Lista()->EmpresaSelecionada());
    for (const char* c : {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
        qryAcordoComercial.ParamByName(QString::fromLatin1(c))->SetAsFloat(L.FieldByName(QString::fromLatin1(c))->AsFloat());
    qryAcordoComercial.Open();
    // The two members are reset before the empty test because DBEdit2Exit uses them later without
    // searching again. Without the reset, a client with no agreement would be shown the last
    // client's discount.
    descontoFixo_ = 0;
    descontoAcrescido_ = false;
    if (qryAcordoComercial.IsEmpty()) return;
    // Only the first row is read; the query's order makes it the most specific agreement by
    // company, then client, then representative.
    descontoFixo_ = qryAcordoComercial.FieldByName(QStringLiteral("DESCONTO_FIXO"))->AsFloat();
    descontoAcrescido_ = qryAcordoComercial.FieldByName(QStringLiteral("DESCONTO_ACRESCIDO"))->AsInteger() == 1;
    GroupBox1->SetVisible(true);
    edtDescontoFixo->SetText(rtl::FormatFloat(QStringLiteral("##0.00"), descontoFixo_));
    chkDescontoAcrescido->SetChecked(descontoAcrescido_);
    ExibeValorTabela(descontoAcrescido_, descontoFixo_, L.FieldByName(QStringLiteral("Preço Anterior"))->AsFloat());
}

// Shows the table value without writing it to the release. The discount is applied only when the
// agreement is marked as added; otherwise the previous price is shown unchanged, so 20.60 with a
// discount of 12.5 appears as 20.6000.
void TF_LiberacaoPrecoDetalhe::ExibeValorTabela(bool acrescido, double desconto, double anterior) {
    // 20.60 less 12.5 % is 18.025, which is 18.02 (halves to even).
    namespace dec = hostdb::decimal;
    // The steps use decimal arithmetic because the rounding rule depends on an exact tie. 20.60
    // times 12.5 over 100 is 2.575, and 20.60 less 2.575 is 18.025; neither result has an exact
    // binary double, so plain arithmetic could land on either side of the half.
    const double valor =
        acrescido ? ArredondaDecimais(2, dec::sub(anterior, dec::div(dec::mul(anterior, desconto), 100)))
                  : anterior;
    edtValorTabela->SetText(rtl::FormatFloat(QStringLiteral("##,###,##0.0000"), valor));
}

// ---- Order mode ---------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::PreencheDadosPedido() {
    // Reads the first entry only, and by reference, so the vector must not be empty or change
    // while this method runs. The handlers called below may abort, and the remaining fields are
    // then not filled.
    const TLiberacaoTelaPedido& p = vLiberacaoTelaPedido.front();
    data::Query& L = Liberacao();
    // The names go through fromUtf8 because several of them carry accents, such as "Preço
    // Liberado".
    auto campo = [&L](const char* nome) { return L.FieldByName(QString::fromUtf8(nome)); };
    // A release that already exists takes only the new released price from the order. Its keys,
    // previous price and commission stay as they were saved.
    if (L.State() == data::dsEdit) {
        campo("Preço Liberado")->SetAsFloat(p.PRECO_LIBERADO);
    } else if (L.State() == data::dsInsert) {
        // The company goes first: for decentralised tables DBEdit5Exit looks for the table number
        // within this company.
        campo("CODIGO_EMPRESA")->SetAsFloat(p.CODIGO_EMPRESA);
        // The field holds the entity code a user would type, and DBEdit3Exit searches for it as
        // CODIGO_ENTIDADE. The order's value must therefore be that code and not the internal
        // representative key.
        campo("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsFloat(p.CODIGO_REPRESENTANTE);
        DBEdit3Exit(*DBEdit3);
        campo("CODIGO_ENTIDADE_CLIENTE")->SetAsFloat(p.CODIGO_CLIENTE);
        DBEdit1Exit(*DBEdit1);
        // Set after both people, because the client's exit may have proposed a table and a
        // condition of its own. The order's table has to replace that proposal.
        campo("Número Tabela")->SetAsString(p.NUMERO_TABELA);
        DBEdit5Exit(*DBEdit5);
        campo("CODIGO_PRODUTO")->SetAsFloat(p.CODIGO_PRODUTO);
        DBEdit2Exit(*DBEdit2);
        // Written after the product's exit, which puts the table's price in this field. Set any
        // earlier, the order's value would be lost at that point.
        campo("Preço Anterior")->SetAsFloat(p.PRECO_ANTERIOR);
        campo("Preço Liberado")->SetAsFloat(p.PRECO_LIBERADO);
        campo("Data")->SetAsDateTime(QDateTime(p.DATA, QTime(0, 0)));
        campo("COMISSAO")->SetAsFloat(p.COMISSAO);
        campo("ALTERA_COMISSAO")->SetAsFloat(p.ALTERA_COMISSAO);
        campo("PRECO_CUSTO_ANTERIOR")->SetAsFloat(p.PRECO_CUSTO_ANTERIOR);
        campo("PRECO_CUSTO_LIBERADO")->SetAsFloat(p.PRECO_CUSTO_LIBERADO);
        campo("ALTERA_PRECO_CUSTO")->SetAsFloat(p.ALTERA_PRECO_CUSTO);
        campo("VENDA_LIBERADA")->SetAsFloat(p.VENDA_LIBERADA);
        campo("LIBERADO_PRECO_FORA_ALCADA")->SetAsFloat(p.LIBERADO_PRECO_FORA_ALCADA);
        campo("SEQUENCIAL_ITEM_PEDIDO")->SetAsFloat(p.SEQUENCIAL_ITEM_PEDIDO);
        // DBEdit5Exit has already locked the condition if the table is of type "UN". The order's
        // condition is then left out, since such a release carries none.
        if (!DBEdit6->ReadOnly()) {
            campo("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsFloat(p.SEQUENCIAL_CONDICAO_PAGAMENTO);
            campo("CODIGO_CONDICAO_PAGAMENTO")->SetAsString(p.CODIGO_CONDICAO_PAGAMENTO);
            // Runs the same check as a typed condition: one that the client or the table does not
            // accept is cleared and aborts the rest of the filling.
            DBEdit6Exit(*DBEdit6);
        }
        // Prices the release again now that the condition is in the record. A price found here
        // replaces the previous price, the previous cost and the sale flag set above; if none is
        // found, the order's values stand.
        DataExit(*DBDateEdit1);
        // The panel's visibility follows the table chosen above. For a table that does not vary by
        // unit sold, the quantity stays cleared.
        if (Panel2->Visible()) campo("PESO_MINIMO_LIBERACAO")->SetAsFloat(p.PESO_MINIMO_LIBERACAO);
        // Prices once more with the quantity, which was not yet in the record at the call before.
        DBEdit9Exit(*DBEdit9);
        // Shows the band warning straight away, since the released price came from the order and
        // the user may not pass through its field.
        DBEdit4Exit(*DBEdit4);
        B_Novo->SetEnabled(false);
    }
    // Only the prices, commission and cost, "Liberar Rede" and "Forçar Venda Liberada" stay open.
    for (ui::DBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9}) {
        // Disabled is stronger than read-only and lasts longer: FormShow resets the read-only flag
        // of these edits but does not enable them again. A window instance once used for an order
        // keeps them closed.
        e->SetEnabled(false);
        e->SetColor(ui::clBtnFace);
    }
    DBDateEdit1->SetEnabled(false);
    DBDateEdit1->SetColor(ui::clBtnFace);
    for (ui::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton8})
        b->SetEnabled(false);
    // The released price and the forced sale remain the user's to change. Commission and cost are
    // not touched here, as their own checks open and close them.
    Label_PrecoLiberado->SetEnabled(true);
    DBEdit4->SetEnabled(true);
    cxDBCheckBox3->SetEnabled(true);
}

// ---- Lookups ------------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::Pesquisa(ui::DBEdit* edit, const QString& campo, const QString& sql, int resultado,
                                        const QString& ordem, int operador, int coluna, const Valores& valores) {
    // Common path of the lookup buttons: open the search, store the chosen code and treat it as if
    // it had been typed.
    if (edit->CanFocus()) edit->SetFocus();
    QVariant escolhido;
    // The column given in resultado is the one that comes back, counted from 1. The condition
    // lookup lists the description first and therefore passes 2; the others have the code in front
    // and pass 1.
    F_PesquisaGlobal5->Open(sql, valores, resultado, escolhido, ordem, pgWordSearch, operador, coluna);
    // An empty result means nothing was chosen, and the record is not even put into edit.
    if (!escolhido.isValid() || escolhido.isNull()) return;
    data::Query& L = Liberacao();
    if (!EmEdicao()) L.Edit();
    L.FieldByName(campo)->SetValue(escolhido);
    // Setting the field by code does not fill the key and description, so the exit handler is run
    // by hand. A picked value therefore meets the same refusals as a typed one.
    if (edit->OnExit) edit->OnExit(*edit);
}

// Offers only clients linked to the release's representative, so that field has to be resolved
// first. DISTINCT folds a client linked to the representative more than once into one line.
void TF_LiberacaoPrecoDetalhe::SpeedButton8Click(ui::Component&) {
    Pesquisa(DBEdit1, QStringLiteral("CODIGO_ENTIDADE_CLIENTE"),
             QStringLiteral("SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.NOME_FANTASIA \"Fantasia\",\n"
                            "       E.RAZAO_SOCIAL \"Razão Social\", E.CPF_CNPJ \"CNPJ\"\n"
                            "  FROM VELDA_FIN.CLIENTE_REPRESENTANTE CR, VELDA_FIN.CLIENTE C, VELDA_VEN.ENTIDADE E\n"
                            " WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
                            "   AND C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                            " ORDER BY 2"),
             1, QString(), 3, 2,
             {{QStringLiteral("CODIGO_REPRESENTANTE"), Liberacao().FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsFloat()}});
}

// Returns the entity code and not the representative's internal key, because DBEdit3 holds entity
// codes and its exit does the translation.
void TF_LiberacaoPrecoDetalhe::SpeedButton2Click(ui::Component&) {
    Pesquisa(DBEdit3, QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"),
             QStringLiteral("SELECT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Nome Fantasia\"\n"
                            "  FROM VELDA_VEN.V_ENTIDADE E, VELDA_FIN.REPRESENTANTE R WHERE R.ID_ENTIDADE = E.ID_ENTIDADE"),
             1, QString(), 3, 2);
}

// Offers the representative's tables that are not cancelled, the same set SugereTabelaPreco falls
// back to. A table that belongs only to the client is not listed here, but its number can still be
// typed.
void TF_LiberacaoPrecoDetalhe::SpeedButton3Click(ui::Component&) {
    Valores valores{{QStringLiteral("CODIGO_REPRESENTANTE"), Liberacao().FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsFloat()}};
    QString sql = QStringLiteral(
        "SELECT T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Descrição\"\n"
        "  FROM VELDA_VEN.TABELA_PRECO_REPRESENTANTE TR, VELDA_VEN.TABELA_PRECO T\n"
        " WHERE TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE\n"
        "   AND T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO AND NVL(T.CANCELADO, 0) <> 1");
    // Filter and parameter are added together, because the text names :CODIGO_EMPRESA only when
    // tables are kept per company.
    if (Lista()->TabelaPrecoDescentralizada()) {
        sql += QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        valores.emplace_back(QStringLiteral("CODIGO_EMPRESA"), Lista()->EmpresaSelecionada());
    }
    Pesquisa(DBEdit5, QStringLiteral("Número Tabela"), sql, 1, QString(), 3, 1, valores);
}

// Bound to the client and the table in the record, so both should be filled before the search. The
// chosen code is still checked by DBEdit6Exit.
void TF_LiberacaoPrecoDetalhe::SpeedButton4Click(ui::Component&) {
    data::Query& L = Liberacao();
    Pesquisa(DBEdit6, QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
             SqlPesquisaCondicoes(),
             2, QString(), 3, 1,
             {{QStringLiteral("CLIENTE"), L.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat()},
              {QStringLiteral("TABELA"), L.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsFloat()}});
}

// Lists the products that have an item in the chosen table. DISTINCT is needed because a product
// with several items there would otherwise appear once for each. A typed code is not limited in
// this way, since DBEdit2Exit searches the product register.
void TF_LiberacaoPrecoDetalhe::SpeedButton1Click(ui::Component&) {
    Pesquisa(DBEdit2, QStringLiteral("CODIGO_PRODUTO"),
             QStringLiteral("SELECT DISTINCT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\"\n"
                            "  FROM VELDA_VEN.ITEM_PRECO I, VELDA_VEN.PRODUTO P\n"
                            " WHERE I.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO\n"
                            "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
             1, QString(), 1, 2,
             {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"),
               Liberacao().FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->AsFloat()}});
}
