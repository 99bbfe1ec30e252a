/*
 * Builds the entry-note detail screen in code, binds its header to the register's current note,
 * and closes that note. The constructor takes its data source from F_Nota_Entrada_Novo, lays out
 * the controls and creates eight side dialogs that the destructor deletes. Event handlers then
 * react to the user: HabilitaFornecedorOuCliente rebinds the participant fields, ExibeChaveAcesso
 * opens or locks the access key, and b_conferir_notaClick writes SITUACAO 'F' to the database and
 * commits. The payable-title editor does not use the screen directly: it receives flag and
 * InsereDataVencimentoTitulo through a callback registered while the program starts.
 */
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"

#include "finance/payables/U_Titulo_Pagar_Detalhe.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "incoming/U_Nota_Entrada_Frete_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "incoming/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

// The constructor does not set this pointer, so whoever creates the screen assigns it. The
// destructor sets it back to null, and readers test it before use.
TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo = nullptr;

namespace {
// The payable-title editor reads the due-date operation of the detail while it exists.
const bool leDetalhe = [] {
    // Registered during static initialization, before any screen exists. For that reason the
    // callback looks up the global on every call instead of capturing a screen pointer.
    TF_Titulo_Pagar_Detalhe::LeDetalheNotaEntrada() = [](TF_Titulo_Pagar_Detalhe::DetalheNotaEntrada& d) {
        if (!F_Nota_Entrada_Detalhe_Novo) return false;
        // Both values are read at the moment of the call, so the title editor sees the operation
        // in progress then. When the callback returns false, d has not been touched.
        d.flag = F_Nota_Entrada_Detalhe_Novo->flag;
        d.InsereDataVencimentoTitulo = F_Nota_Entrada_Detalhe_Novo->InsereDataVencimentoTitulo;
        return true;
    };
    // The value carries no information; the constant exists so that its initializer runs the
    // registration.
    return true;
}();
}  // namespace
// Shared by all instances of the screen and empty until something assigns it, so
// b_conferir_notaClick must test it before calling: invoking an empty std::function throws
// std::bad_function_call.
std::function<void(double)> TF_Nota_Entrada_Detalhe_Novo::VerificacaoFechamento;

// Controls are made with this screen as owner (first argument) and a panel, group or tab as parent
// (last argument). Positions are therefore relative to the parent, while lifetime follows the
// screen. The order of the steps matters: the data source is chosen before the bound controls are
// made, and the event handlers and side dialogs come after the controls they use.
TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Novo")),
      Q_Item_Entrada(&Data_Base(), "Q_Item_Entrada"),
      qryOrdCompAnimais(&Data_Base(), "qryOrdCompAnimais"),
      Q_ContaContabil(&Data_Base(), "Q_ContaContabil"),
      Q_NumeroNFe(&Data_Base(), "Q_NumeroNFe"),
      DS_MainTable(nullptr, QStringLiteral("DS_MainTable")) {
    SetCaption(QStringLiteral("Detalhes Nota Entrada"));
    SetClientWidth(760);
    SetClientHeight(300);
    // The constructor only sets the text of its queries and opens none of them; the named
    // parameters must be filled before each Open. Ordering by SEQUENCIAL_ITEM_ENTRADA gives the
    // items a stable order on every read.
    Q_Item_Entrada.SQL().SetText(QStringLiteral(
        "SELECT * FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        " ORDER BY SEQUENCIAL_ITEM_ENTRADA"));
    // The number comes from a database function, so every Open calls it again. DBEdit28Exit fills
    // both parameters and opens the query only when it inserts an own-issued note.
    Q_NumeroNFe.SQL().SetText(
        QStringLiteral("SELECT VELDA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA, :TIPO_NOTA) NUMERO FROM DUAL"));
    // The livestock purchase orders and the accounting account come with their own tabs.
    qryOrdCompAnimais.SQL().SetText(
        QStringLiteral("SELECT * FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = "
                       ":sequencial_nota_entrada AND 1 = 0"));
    // Looked up by CONTA, while the key CODIGO_CONTA_CONTABIL is part of the result, together with
    // the two columns telling whether the account has a cost centre and a cost object.
    Q_ContaContabil.SQL().SetText(
        QStringLiteral("SELECT CODIGO_CONTA_CONTABIL, POSSUI_CENTRO_CUSTO, POSSUI_OBJETO_CUSTO FROM "
                       "VELDA_FIS.CONTA_CONTABIL\n"
                       " WHERE CONTA = :conta"));

    // The header: Panel1 with the note's fields on the left and its groups on the right.
    data::DataSource* fonte = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->DS_Nota_Entrada : &DS_MainTable;
    SetClientWidth(900);
    SetClientHeight(520);
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alTop);
    // Both halves of the header are also 220 high, and DBEdit28Exit sets this same height again. A
    // new row in the header means changing all of these together.
    Panel1->SetHeight(220);
    pnTopoEsquerdo = new ui::Panel(this, QStringLiteral("pnTopoEsquerdo"), Panel1);
    pnTopoEsquerdo->SetBounds(0, 0, 640, 220);
    // The parent for the next controls. The helper lambdas capture this variable by reference, so
    // pointing it at another panel moves everything created afterwards into that panel, with
    // coordinates starting again at that panel's corner.
    ui::Panel* cabecalho = pnTopoEsquerdo;
    auto rotulo = [this, &cabecalho](const QString& nome, const QString& texto, int x, int y, int largura) {
        auto* l = new ui::Label(this, nome, cabecalho);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    // Unlike the parent, the data source is captured by value and stays fixed from here on. A
    // register created after this screen is not picked up: the edits remain bound to DS_MainTable,
    // the fallback chosen when F_Nota_Entrada_Novo was null.
    auto edit = [this, &cabecalho, fonte](const QString& nome, const QString& campo, int x, int y,
                                          int largura) {
        auto* e = new ui::DBEdit(this, nome, cabecalho);
        e->SetBounds(x, y, largura, 21);
        e->SetDataSource(fonte);
        e->SetDataField(campo);
        return e;
    };
    auto texto = [this, &cabecalho, fonte](const QString& nome, const QString& campo, int x, int y,
                                           int largura) {
        auto* t = new ui::DBText(this, nome, cabecalho);
        t->SetBounds(x, y, largura, 17);
        t->SetDataSource(fonte);
        t->SetDataField(campo);
        return t;
    };
    auto botao = [this, &cabecalho](const QString& nome, int x, int y) {
        auto* b = new ui::SpeedButton(this, nome, cabecalho);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 23, 21);
        return b;
    };
    // Row 1: company, dates, category.
    Label5 = rotulo(QStringLiteral("Label5"), QStringLiteral("Empresa"), 8, 4, 60);
    DBEdit5 = edit(QStringLiteral("DBEdit5"), QStringLiteral("CODIGO_EMPRESA"), 8, 20, 50);
    b_empresa = botao(QStringLiteral("b_empresa"), 60, 20);
    DBText2 = texto(QStringLiteral("DBText2"), QStringLiteral("RAZAO_SOCIAL_EMPRESA"), 88, 24, 150);
    LabelEntrada = rotulo(QStringLiteral("LabelEntrada"), QStringLiteral("Entrada"), 244, 4, 60);
    DBDateEdit1 = new ui::DBDateEdit(this, QStringLiteral("DBDateEdit1"), cabecalho);
    DBDateEdit1->SetBounds(244, 20, 95, 21);
    DBDateEdit1->SetDataSource(fonte);
    DBDateEdit1->SetDataField(QStringLiteral("DATA_ENTRADA"));
    LabelEmissao = rotulo(QStringLiteral("LabelEmissao"), QStringLiteral("Emissão"), 344, 4, 60);
    dbDataEmissao = new ui::DBDateEdit(this, QStringLiteral("dbDataEmissao"), cabecalho);
    dbDataEmissao->SetBounds(344, 20, 95, 21);
    dbDataEmissao->SetDataSource(fonte);
    dbDataEmissao->SetDataField(QStringLiteral("DATA_EMISSAO"));
    Label28 = rotulo(QStringLiteral("Label28"), QStringLiteral("Categoria"), 444, 4, 60);
    DBEdit28 = edit(QStringLiteral("DBEdit28"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"), 444, 20, 50);
    b_categoria = botao(QStringLiteral("b_categoria"), 496, 20);
    dbcategoria = texto(QStringLiteral("dbcategoria"), QStringLiteral("NOME_CATEGORIA"), 444, 44, 190);
    // Row 2: participant.
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Fornecedor"), 8, 56, 80);
    // The supplier's columns are only the starting binding of this edit and the next one;
    // HabilitaFornecedorOuCliente switches both to the client's columns for a return.
    DBEdit1 = edit(QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_FORNECEDOR"), 8, 72, 70);
    DBEdtCNPJPessoa = edit(QStringLiteral("DBEdtCNPJPessoa"), QStringLiteral("CGC_FORNECEDOR"), 82, 72, 120);
    b_fornecedor = botao(QStringLiteral("b_fornecedor"), 204, 72);
    // Made without the helper because it gets no column here: HabilitaFornecedorOuCliente supplies
    // the data field, with the supplier's or the client's name.
    DBText1 = new ui::DBText(this, QStringLiteral("DBText1"), cabecalho);
    DBText1->SetBounds(232, 76, 400, 17);
    DBText1->SetDataSource(fonte);
    // Row 3: the participant's rural property.
    panel_propriedade = new ui::Panel(this, QStringLiteral("panel_propriedade"), cabecalho);
    panel_propriedade->SetBounds(8, 96, 624, 24);
    // The property controls go inside their own panel, so that a single SetVisible shows or hides
    // the label, edit, button and description together.
    cabecalho = panel_propriedade;
    rotulo(QStringLiteral("Label60"), QStringLiteral("Propriedade"), 0, 4, 70);
    DBEdit32 = edit(QStringLiteral("DBEdit32"), QStringLiteral("ID_PROPRIEDADE_RURAL"), 74, 1, 60);
    b_propriedade = botao(QStringLiteral("b_propriedade"), 136, 1);
    DBText15 = texto(QStringLiteral("DBText15"), QStringLiteral("DESC_PROPRIEDADE_RURAL"), 164, 4, 400);
    panel_propriedade->SetVisible(false);
    // Back to the left half of the header. Without this line the rows below would be created
    // inside the hidden property panel and would not appear.
    cabecalho = pnTopoEsquerdo;
    // Row 4: model, species, series, number, document, complement.
    LabelModelo = rotulo(QStringLiteral("LabelModelo"), QStringLiteral("Modelo"), 8, 122, 44);
    DBEdtModeloDocumento =
        edit(QStringLiteral("DBEdtModeloDocumento"), QStringLiteral("CODIGO_MODELO_DOCUMENTO"), 8, 138, 40);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Espécie"), 56, 122, 50);
    DBEdit2 = edit(QStringLiteral("DBEdit2"), QStringLiteral("ESPECIE"), 56, 138, 60);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Série"), 120, 122, 40);
    DBEdit3 = edit(QStringLiteral("DBEdit3"), QStringLiteral("SERIE"), 120, 138, 40);
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Número"), 164, 122, 60);
    DBEdit4 = edit(QStringLiteral("DBEdit4"), QStringLiteral("NOTA_ENTRADA"), 164, 138, 70);
    Label25 = rotulo(QStringLiteral("Label25"), QStringLiteral("Documento"), 240, 122, 70);
    DBEdit25 = edit(QStringLiteral("DBEdit25"), QStringLiteral("DOCUMENTO"), 240, 138, 70);
    Label29 = rotulo(QStringLiteral("Label29"), QStringLiteral("Complemento"), 316, 122, 80);
    DBEdit30 = edit(QStringLiteral("DBEdit30"), QStringLiteral("NUMERO_COMPLEMENTO"), 316, 138, 70);
    // Row 5: access key.
    LabelChave = rotulo(QStringLiteral("LabelChave"), QStringLiteral("Chave de acesso"), 8, 164, 100);
    DBEdit_ChaveAcessoNFe =
        edit(QStringLiteral("DBEdit_ChaveAcessoNFe"), QStringLiteral("CHAVE_ACESSO_NFE"), 8, 180, 330);
    imgChaveValidaSefaz = new ui::Image(this, QStringLiteral("imgChaveValidaSefaz"), cabecalho);
    imgChaveValidaSefaz->SetBounds(344, 180, 21, 21);
    imgChaveValidaSefaz->SetHint(QStringLiteral("Nota Importada, válida no SEFAZ"));
    imgChaveValidaSefaz->SetVisible(false);

    // The right-hand groups: purchase order with its requester, the situation, the close buttons.
    auto* pnTopoDireito = new ui::Panel(this, QStringLiteral("pnTopoDireito"), Panel1);
    // Starts where the left half ends: 640 + 260 = 900, the client width set above. Widening one
    // half means moving or narrowing the other.
    pnTopoDireito->SetBounds(640, 0, 260, 220);
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), pnTopoDireito);
    GroupBox1->SetCaption(QStringLiteral("Ordem Compra"));
    GroupBox1->SetBounds(4, 4, 252, 70);
    panel_Solicitante = new ui::Panel(this, QStringLiteral("panel_Solicitante"), GroupBox1);
    panel_Solicitante->SetBounds(4, 18, 244, 46);
    cabecalho = panel_Solicitante;
    Label11 = rotulo(QStringLiteral("Label11"), QStringLiteral("Solicitante"), 2, 2, 80);
    DBEdit11 = edit(QStringLiteral("DBEdit11"), QStringLiteral("CODIGO_FUNCIONARIO"), 2, 20, 70);
    texto(QStringLiteral("DBText11"), QStringLiteral("NOME"), 76, 24, 164);
    // Hidden until a category is known. DBEdit28Exit shows it when the workflow is active, the
    // category does not require a purchase order and the note is not for an expense contract.
    panel_Solicitante->SetVisible(false);
    GroupBox5 = new ui::GroupBox(this, QStringLiteral("GroupBox5"), pnTopoDireito);
    GroupBox5->SetCaption(QStringLiteral("Situação"));
    GroupBox5->SetBounds(4, 80, 252, 44);
    DBText5 = new ui::DBText(this, QStringLiteral("DBText5"), GroupBox5);
    DBText5->SetBounds(8, 20, 236, 17);
    DBText5->SetDataSource(fonte);
    DBText5->SetDataField(QStringLiteral("DESCRICAO_SITUACAO"));
    b_conferir_nota = new ui::SpeedButton(this, QStringLiteral("b_conferir_nota"), pnTopoDireito);
    b_conferir_nota->SetBounds(4, 132, 120, 25);
    b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
    b_conferir_nota->SetHint(QStringLiteral("Fecha/Reabre a Nota"));
    b_conferir_nota->OnClick = [this](ui::Component& s) { b_conferir_notaClick(s); };
    btnProtocolo = new ui::SpeedButton(this, QStringLiteral("btnProtocolo"), pnTopoDireito);
    btnProtocolo->SetBounds(130, 132, 120, 25);
    btnProtocolo->SetCaption(QStringLiteral("Protocolo"));
    btnProtocolo->SetHint(QStringLiteral("Imprime Protocolo de Pagamento"));

    // The note's values at the foot.
    Panel3 = new ui::Panel(this, QStringLiteral("Panel3"), this);
    Panel3->SetAlign(ui::alBottom);
    Panel3->SetHeight(46);
    // From here the helpers build the foot of the screen, so y starts again at 4. The five edits
    // made here are the ones DBEdit28Exit zeroes and locks together for a fixed-asset ICMS credit
    // category; an added value field must be considered there too.
    cabecalho = Panel3;
    rotulo(QStringLiteral("Label7"), QStringLiteral("Valor Produtos"), 8, 4, 100);
    DBEdit7 = edit(QStringLiteral("DBEdit7"), QStringLiteral("TOTAL_PRODUTOS"), 8, 20, 100);
    rotulo(QStringLiteral("Label8"), QStringLiteral("Descontos"), 116, 4, 100);
    DBEdit8 = edit(QStringLiteral("DBEdit8"), QStringLiteral("DESCONTOS"), 116, 20, 100);
    rotulo(QStringLiteral("Label9"), QStringLiteral("Despesas Acessórias"), 224, 4, 120);
    DBEdit9 = edit(QStringLiteral("DBEdit9"), QStringLiteral("DESPESAS_ACESSORIAS"), 224, 20, 100);
    rotulo(QStringLiteral("Label30"), QStringLiteral("Valor Serviço"), 352, 4, 100);
    DBEdit29 = edit(QStringLiteral("DBEdit29"), QStringLiteral("VALOR_SERVICO"), 352, 20, 100);
    rotulo(QStringLiteral("Label10"), QStringLiteral("Valor Total"), 460, 4, 100);
    DBEdit10 = edit(QStringLiteral("DBEdit10"), QStringLiteral("VALOR_TOTAL"), 460, 20, 100);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    // Takes what the header and the foot leave over: with a client height of 520, that is 520 -
    // 220 - 46 = 254 for the tabs.
    PageControl1->SetAlign(ui::alClient);
    TabSheetItens = new ui::TabSheet(this, QStringLiteral("TabSheetItens"), PageControl1);
    TabSheetItens->SetCaption(QStringLiteral("I&tens"));
    TabSheetImpostos = new ui::TabSheet(this, QStringLiteral("TabSheetImpostos"), PageControl1);
    TabSheetImpostos->SetCaption(QStringLiteral("Imp&ostos"));
    GrIcmsIpi = new ui::GroupBox(this, QStringLiteral("GrIcmsIpi"), TabSheetImpostos);
    GrIcmsIpi->SetCaption(QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    GrIcmsIpi->SetAlign(ui::alClient);
    TabSheetCusto = new ui::TabSheet(this, QStringLiteral("TabSheetCusto"), PageControl1);
    TabSheetCusto->SetCaption(QStringLiteral("Fin&anceiro"));
    GrCusto = new ui::GroupBox(this, QStringLiteral("GrCusto"), TabSheetCusto);
    GrCusto->SetCaption(QStringLiteral(" Distribuição Financeira "));
    GrCusto->SetAlign(ui::alClient);
    PageControl1->OnChange = [this](ui::Component& s) { PageControl1Change(s); };

    // Leaving a header field runs its rules; F3 opens the field's lookup when its button is enabled.
    DBEdit5->OnExit = [this](ui::Component& s) { DBEdit5Exit(s); };
    // The code and the CGC edit share the enter handler but have separate exit handlers, since the
    // participant can be identified by either value.
    DBEdit1->OnEnter = [this](ui::Component& s) { DBEdit1Enter(s); };
    DBEdtCNPJPessoa->OnEnter = [this](ui::Component& s) { DBEdit1Enter(s); };
    DBEdit1->OnExit = [this](ui::Component& s) { DBEdit1Exit(s); };
    DBEdtCNPJPessoa->OnExit = [this](ui::Component& s) { DBEdtCNPJPessoaExit(s); };
    DBEdit32->OnExit = [this](ui::Component& s) { DBEdit32Exit(s); };
    DBEdit28->OnExit = [this](ui::Component& s) { DBEdit28Exit(s); };
    b_fornecedor->OnClick = [this](ui::Component& s) { b_fornecedorClick(s); };
    // The returned handler keeps its own copy of the button pointer, so it stays usable after the
    // constructor ends. F3 (key code 114) goes through Click, which runs the same OnClick as the
    // mouse, and the Enabled test keeps the key from getting past a disabled button.
    auto f3 = [](ui::SpeedButton* b) {
        return [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == 114 && b->Enabled()) b->Click();
        };
    };
    DBEdit1->OnKeyDown = f3(b_fornecedor);
    DBEdtCNPJPessoa->OnKeyDown = f3(b_fornecedor);
    DBEdit5->OnKeyDown = f3(b_empresa);
    DBEdit32->OnKeyDown = f3(b_propriedade);
    DBEdit28->OnKeyDown = f3(b_categoria);
    // A screen starts in supplier mode. The call needs Label1, DBEdit1, DBEdtCNPJPessoa and
    // DBText1 to exist already, and it gives DBText1 its first data field.
    HabilitaFornecedorOuCliente(0);
    // The side dialogs, created once without owner and released with the screen, in this order.
    F_Nota_Entrada_Frete_Novo = new TF_Nota_Entrada_Frete_Novo(nullptr);
    F_Nota_Entrada_Detalhe_Ordem_Novo = new TF_Nota_Entrada_Detalhe_Ordem_Novo(nullptr);
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = new TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(nullptr);
    F_Consulta_Divergencia_Detalhe_Novo = new TF_Consulta_Divergencia_Detalhe_Novo(nullptr);
    F_Nota_Entrada_Detalhe_Custo_Novo = new TF_Nota_Entrada_Detalhe_Custo_Novo(nullptr);
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = new TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(nullptr);
    F_Nota_Entrada_Detalhe_Tributacao_Novo = new TF_Nota_Entrada_Detalhe_Tributacao_Novo(nullptr);
    F_Nota_Entrada_Detalhe_Anexos_Novo = new TF_Nota_Entrada_Detalhe_Anexos_Novo(nullptr);
    // Kept last, so that whatever it runs finds the controls, the handlers and the side dialogs in
    // place.
    Create();
}

// Releases the side dialogs in the order they were created. Each global is set to null right after
// its delete, so code that tests the pointer sees that the dialog is gone instead of following a
// dangling address. The screen's own global is cleared only at the end, so it still points here
// while the dialogs are being destroyed.
TF_Nota_Entrada_Detalhe_Novo::~TF_Nota_Entrada_Detalhe_Novo() {
    delete F_Nota_Entrada_Frete_Novo;
    F_Nota_Entrada_Frete_Novo = nullptr;
    delete F_Nota_Entrada_Detalhe_Ordem_Novo;
    F_Nota_Entrada_Detalhe_Ordem_Novo = nullptr;
    delete F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
    F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = nullptr;
    delete F_Consulta_Divergencia_Detalhe_Novo;
    F_Consulta_Divergencia_Detalhe_Novo = nullptr;
    delete F_Nota_Entrada_Detalhe_Custo_Novo;
    F_Nota_Entrada_Detalhe_Custo_Novo = nullptr;
    delete F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;
    F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo = nullptr;
    delete F_Nota_Entrada_Detalhe_Tributacao_Novo;
    F_Nota_Entrada_Detalhe_Tributacao_Novo = nullptr;
    delete F_Nota_Entrada_Detalhe_Anexos_Novo;
    F_Nota_Entrada_Detalhe_Anexos_Novo = nullptr;
    // The comparison protects another instance: if the global already points to a different
    // screen, destroying this one leaves it alone. Once it is null, the title editor's callback
    // returns false.
    if (F_Nota_Entrada_Detalhe_Novo == this) F_Nota_Entrada_Detalhe_Novo = nullptr;
}

// Only the value 1 selects the client; any other value means supplier. It changes the caption and
// the bound columns, not the data, so the caller has to clear the code of the participant that no
// longer applies, as DBEdit28Exit does.
void TF_Nota_Entrada_Detalhe_Novo::HabilitaFornecedorOuCliente(int Devolucao) {
    const bool cliente = Devolucao == 1;
    Label1->SetCaption(cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit1->SetDataField(cliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
    DBEdtCNPJPessoa->SetDataField(cliente ? QStringLiteral("CGC_CLIENTE") : QStringLiteral("CGC_FORNECEDOR"));
    DBText1->SetDataField(cliente ? QStringLiteral("RAZAO_SOCIAL_CLIENTE")
                                  : QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"));
}

void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil() {
    // The accounting tab fills it; until then the save finds no account.
    Q_ContaContabil.Close();
}

// The join is an inner one, so a note whose ID_NOTA_FISCAL is null or matches no row gives an
// empty result and not a row with a null situation.
QString TF_Nota_Entrada_Detalhe_Novo::retornaSituacaoNfe(double sequencialNotaEntrada) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(
        QStringLiteral("SELECT NF.SITUACAO FROM VELDA_MAT.NOTA_ENTRADA N\n"
                       "  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                       " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :sequencial"));
    Q.ParamByName(QStringLiteral("sequencial"))->SetAsFloat(sequencialNotaEntrada);
    Q.Open();
    // Two cases end in "D": no linked NF-e row, and a linked row whose SITUACAO is still null.
    // Callers cannot tell them apart.
    if (Q.IsEmpty() || Q.FieldByName(QStringLiteral("SITUACAO"))->IsNull()) return QStringLiteral("D");
    return Q.FieldByName(QStringLiteral("SITUACAO"))->AsString();
}

// The edit starts from closed and opens only when every condition holds: an active, non-empty
// dataset, IMPRIME_NOTA equal to 0, a model filled in, and that model marked ELETRONICO = 1. The
// cheap tests come first, so the model table is queried only for notes that could qualify.
// DBEdit28Exit calls this after it has written IMPRIME_NOTA and the model.
void TF_Nota_Entrada_Detalhe_Novo::ExibeChaveAcesso() {
    data::Query* nota = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->Q_Nota_Entrada : MainTable;
    bool abre = false;
    if (nota && nota->Active() && !nota->IsEmpty() &&
        nota->FieldByName(QStringLiteral("IMPRIME_NOTA"))->AsInteger() == 0) {
        // Read as a variant in order to keep null apart from a real id. Without a model there is
        // nothing to look up and the edit stays closed.
        const QVariant modelo = nota->FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))->Value();
        abre = !modelo.isNull() &&
               BuscaValorCampo(QStringLiteral("VELDA_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("ELETRONICO"),
                               QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), modelo)
                       .toInt() == 1;
    }
    // Both properties are set on every call, so an edit opened for one note is locked again when
    // the next note does not qualify.
    DBEdit_ChaveAcessoNFe->SetEnabled(abre);
    DBEdit_ChaveAcessoNFe->SetColor(abre ? ui::clWindow : ui::clMenu);
}

// Picks the note, runs the optional check, updates the row and commits, in that order. An
// exception in the first two steps leaves the database as it was.
void TF_Nota_Entrada_Detalhe_Novo::b_conferir_notaClick(ui::Component&) {
    QVariant sequencial;
    // A note that has just been imported is identified by SequenceNotaEntradaImportacao, whatever
    // row MainTable stands on. That value is a double and so never null, which means the null test
    // below concerns the MainTable branch.
    if (NotaRecemImportada)
        sequencial = SequenceNotaEntradaImportacao;
    else if (MainTable && MainTable->Active())
        sequencial = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    if (sequencial.isNull()) throw rtl::Exception(QStringLiteral("Nenhuma nota de entrada para fechar."));
    // The check refuses by throwing. It must stay ahead of the update, because after the commit a
    // refusal could no longer undo the change.
    if (VerificacaoFechamento) VerificacaoFechamento(sequencial.toDouble());
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = :S"));
    // Sent straight to the table by key instead of through MainTable, because an imported note
    // need not be the row MainTable is on.
    q.ParamByName(QStringLiteral("S"))->SetAsFloat(sequencial.toDouble());
    q.ExecSQL();
    // Makes the close permanent now, without waiting for the rest of the screen to be saved. Other
    // work pending in the same database transaction is committed along with it.
    Data_Base().CommitAtOnce();
}
