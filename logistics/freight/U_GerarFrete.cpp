/*
 * Dialog that generates freight bills from the outgoing notes selected in the note list, for the
 * load that is current in invoicing. FormShow reads a company parameter that picks automatic or
 * manual mode, shows the matching group box and fills in weights, freight value, payer and sender.
 * The exit handlers turn typed codes into descriptions and values, and the search buttons feed
 * them through SaiDe. SpeedButton1Click stores the selected notes in a shared selection table,
 * calls the freight package in the database with the field values, and then shows the freight-bill
 * list. Notes and load are read live from the two other forms, so those must still be open.
 */
#include "logistics/freight/U_GerarFrete.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

// Points at the instance built last: the constructor sets it and the destructor clears it.
TF_GerarFrete* F_GerarFrete = nullptr;

namespace {

void Mensagem(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
}

// Used after an error message to send the user back to the field. The CanFocus test matters
// because fields such as NumEdit2 sit in a group box that FormShow may have hidden.
void Foca(ui::Control* c) {
    if (c->CanFocus()) c->SetFocus();
}

// Codes 1 to 3 must stay in step with two other places: the DECODE in the search of
// B_Cidade_DestinoClick and the item order of cxRadioGroup1, whose index plus one is sent as the
// freight type. An unknown code gives an empty caption instead of an error.
QString TipoFrete(int tipo) {
    switch (tipo) {
        case 1:
            return QStringLiteral("CARNE");
        case 2:
            return QStringLiteral("FARINHA");
        case 3:
            return QStringLiteral("SEBO");
        default:
            return QString();
    }
}

// The gross weight of each order line: lot lines with their lot's tare (or the product's packaging
// when the lot has none), lines without lots by their weight and the packaging of the quantity to
// invoice; 'CCO' products weigh without tare.
const char* const SqlFretePedidoAutomatico =
    "SELECT X.*, COUNT(*) OVER () QUANTIDADE_PEDIDO, SUM(X.PESO_BRUTO) OVER () PESO_BRUTO_TOTAL,\n"
    "       SUM(X.VALOR_FRETE) OVER () VALOR_FRETE_TOTAL\n"
    "  FROM (SELECT R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL "
    "CLIENTE,\n"
    "               C.CIDADE, C.UF, MAX(P.VALOR_FRETE) VALOR_FRETE, SUM(G.PESO_BRUTO) PESO_BRUTO\n"
    "          FROM VELDA_VEN.ROMANEIO R, VELDA_VEN.PEDIDO P, VELDA_FIN.CLIENTE C,\n"
    "               (SELECT I.SEQUENCIAL_PEDIDO,\n"
    "                       NVL(L.PESO, 0) + DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0,\n"
    "                         DECODE(NVL(LE.TARA_TOTAL, 0), 0,\n"
    "                                NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) +\n"
    "                                NVL(E.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0),\n"
    "                                LE.TARA_TOTAL)) PESO_BRUTO\n"
    "                  FROM VELDA_VEN.PEDIDO PL, VELDA_VEN.ITEM_PEDIDO I, VELDA_VEN.ITEM_PEDIDO_LOTE L,\n"
    "                       VELDA_PCP.LOTE_ENTRADA LE, VELDA_VEN.PRODUTO PR, VELDA_VEN.EMBALAGEM E\n"
    "                 WHERE PL.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
    "                   AND I.SEQUENCIAL_PEDIDO = PL.SEQUENCIAL_PEDIDO\n"
    "                   AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
    "                   AND LE.ID_LOTE_ENTRADA (+) = L.ID_LOTE_ENTRADA\n"
    "                   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "                   AND E.ID_EMBALAGEM (+) = PR.ID_EMBALAGEM\n"
    "                UNION ALL\n"
    "                SELECT I.SEQUENCIAL_PEDIDO,\n"
    "                       NVL(I.QUANTIDADE_PESO, 0) + DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0,\n"
    "                         (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + "
    "NVL(E.PESO, 0) +\n"
    "                          NVL(PR.TARA_PRODUCAO, 0)) * NVL(I.QUANTIDADE_FATURAR, 0)) PESO_BRUTO\n"
    "                  FROM VELDA_VEN.PEDIDO PL, VELDA_VEN.ITEM_PEDIDO I, VELDA_VEN.PRODUTO PR,\n"
    "                       VELDA_VEN.EMBALAGEM E\n"
    "                 WHERE PL.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
    "                   AND I.SEQUENCIAL_PEDIDO = PL.SEQUENCIAL_PEDIDO\n"
    "                   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "                   AND E.ID_EMBALAGEM (+) = PR.ID_EMBALAGEM\n"
    "                   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO_LOTE LL\n"
    "                                    WHERE LL.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)) G\n"
    "         WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
    "           AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
    "           AND P.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "           AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
    "           AND G.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "         GROUP BY R.SEQUENCIAL_TRANSPORTADORA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, C.RAZAO_SOCIAL,\n"
    "                  C.CIDADE, C.UF) X\n"
    " ORDER BY X.SEQUENCIAL_PEDIDO";

}  // namespace

// Builds the controls in code, then sets the SQL of the member queries, then wires the events. No
// query is opened here, since the company and the load are looked up when the form is shown. Both
// group boxes for the freight composition are created; FormShow decides which of them stays
// visible.
TF_GerarFrete::TF_GerarFrete(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_GerarFrete")),
      Q_Parametros(&Data_Base(), "Q_Parametros"),
      Q_Peso(&Data_Base(), "Q_Peso"),
      Q_FretePedidoAutomatico(&Data_Base(), "Q_FretePedidoAutomatico"),
      Q_Transportadora(&Data_Base(), "Q_Transportadora"),
      Q_Observacao(&Data_Base(), "Q_Observacao"),
      Q_Observacao_CTRC(&Data_Base(), "Q_Observacao_CTRC") {
    F_GerarFrete = this;
    SetCaption(QStringLiteral("Gerar Frete"));
    SetPosition(ui::poScreenCenter);
    SetClientWidth(560);
    SetClientHeight(536);

    SpeedButton1 = CriaBotaoBarra(this, ToolBar1, QStringLiteral("SpeedButton1"),
                                  QStringLiteral("Gerar Frete"), QStringLiteral("Gerar Frete"));
    SpeedButton1->SetWidth(90);

    // The label is set 3 pixels lower than the row it belongs to: 3 + 15 of height + 3 makes the
    // 21 pixels of an edit, so text and field are centred on each other.
    auto rotulo = [this](const QString& nome, ui::Control* pai, const QString& caption, int left, int top,
                         int w) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(caption);
        l->SetBounds(left, top + 3, w, 15);
        return l;
    };
    // Fields with 0 decimals hold codes and get no display format. Otherwise 2 decimals is for
    // money, and any other count falls to the three-decimal format used for weights and
    // quantities.
    auto numero = [this](const QString& nome, ui::Control* pai, int left, int top, int w, int decimais) {
        auto* e = new ui::NumEdit(this, nome, pai);
        e->SetDecimals(decimais);
        if (decimais > 0)
            e->SetDisplayFormat(decimais == 2 ? QStringLiteral("###,##0.00") : QStringLiteral("###,##0.000"));
        e->SetBounds(left, top, w, 21);
        return e;
    };
    auto botao = [this](const QString& nome, ui::Control* pai, int left, int top) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(left, top, 22, 21);
        return b;
    };
    auto descricao = [this](const QString& nome, ui::Control* pai, int left, int top, int w) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetBounds(left, top + 3, w, 15);
        l->SetFontColor(ui::clNavy);
        l->SetFontStyle(ui::fsBold);
        return l;
    };
    auto grupo = [this](const QString& nome, const QString& caption, int altura) {
        auto* g = new ui::GroupBox(this, nome, this);
        g->SetCaption(caption);
        g->SetAlign(ui::alTop);
        g->SetHeight(altura);
        return g;
    };

    GroupBox1 = grupo(QStringLiteral("GroupBox1"), QStringLiteral("Remetente"), 52);
    Label4 = rotulo(QStringLiteral("Label4"), GroupBox1, QStringLiteral("Entidade"), 8, 20, 100);
    NumEdit1 = numero(QStringLiteral("NumEdit1"), GroupBox1, 110, 20, 70, 0);
    b_Entidade_Remetente = botao(QStringLiteral("b_Entidade_Remetente"), GroupBox1, 182, 20);
    Label1 = descricao(QStringLiteral("Label1"), GroupBox1, 208, 20, 250);
    Label10 = rotulo(QStringLiteral("Label10"), GroupBox1, QStringLiteral("UF"), 470, 20, 20);
    Label11 = descricao(QStringLiteral("Label11"), GroupBox1, 494, 20, 40);

    GroupBox3 = grupo(QStringLiteral("GroupBox3"), QStringLiteral("Composição do Frete"), 140);
    RadioGroup1 = new ui::RadioGroup(this, QStringLiteral("RadioGroup1"), GroupBox3);
    RadioGroup1->SetColumns(2);
    RadioGroup1->SetItems({QStringLiteral("Pago"), QStringLiteral("A Pagar")});
    RadioGroup1->SetBounds(110, 16, 240, 40);
    Label5 = rotulo(QStringLiteral("Label5"), GroupBox3, QStringLiteral("Preço Frete"), 8, 62, 100);
    NumEdit2 = numero(QStringLiteral("NumEdit2"), GroupBox3, 110, 62, 70, 0);
    B_Cidade_Destino = botao(QStringLiteral("B_Cidade_Destino"), GroupBox3, 182, 62);
    Label2 = descricao(QStringLiteral("Label2"), GroupBox3, 208, 62, 330);
    Label8 = rotulo(QStringLiteral("Label8"), GroupBox3, QStringLiteral("Tipo Frete"), 8, 86, 100);
    Label9 = descricao(QStringLiteral("Label9"), GroupBox3, 110, 86, 120);
    Label6 = rotulo(QStringLiteral("Label6"), GroupBox3, QStringLiteral("Natureza Carga"), 8, 110, 100);
    NumEdit3 = numero(QStringLiteral("NumEdit3"), GroupBox3, 110, 110, 70, 0);
    B_NaturezaCarga = botao(QStringLiteral("B_NaturezaCarga"), GroupBox3, 182, 110);
    Label3 = descricao(QStringLiteral("Label3"), GroupBox3, 208, 110, 330);

    GroupBox4 = grupo(QStringLiteral("GroupBox4"), QStringLiteral("Composição do Frete"), 90);
    cxRadioGroup1 = new ui::cxRadioGroup(this, QStringLiteral("cxRadioGroup1"), GroupBox4);
    cxRadioGroup1->SetCaption(QStringLiteral("Tipo Frete"));
    cxRadioGroup1->SetColumns(3);
    cxRadioGroup1->SetItems({QStringLiteral("Carne"), QStringLiteral("Farinha"), QStringLiteral("Sebo")});
    cxRadioGroup1->SetBounds(110, 16, 300, 40);
    Label21 = rotulo(QStringLiteral("Label21"), GroupBox4, QStringLiteral("Natureza Carga"), 8, 62, 100);
    NumEdit9 = numero(QStringLiteral("NumEdit9"), GroupBox4, 110, 62, 70, 0);
    SpeedButton4 = botao(QStringLiteral("SpeedButton4"), GroupBox4, 182, 62);
    Label22 = descricao(QStringLiteral("Label22"), GroupBox4, 208, 62, 330);

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alTop);
    Panel1->SetHeight(82);
    Panel1->SetBevelOuter(ui::bvNone);
    Label12 = rotulo(QStringLiteral("Label12"), Panel1, QStringLiteral("Valor / Tonelada"), 8, 6, 100);
    NumEdit6 = numero(QStringLiteral("NumEdit6"), Panel1, 110, 6, 90, 2);
    Label13 = rotulo(QStringLiteral("Label13"), Panel1, QStringLiteral("Peso Notas"), 8, 30, 100);
    NumEdit4 = numero(QStringLiteral("NumEdit4"), Panel1, 110, 30, 90, 3);
    // Read-only for the user but still set by FormShow. The weight that may be corrected is
    // NumEdit5, which starts with the same figure; both go to the package, one as peso_nota and
    // the other as considerar_peso.
    NumEdit4->SetReadOnly(true);
    Label14 = rotulo(QStringLiteral("Label14"), Panel1, QStringLiteral("Qtde Itens"), 214, 30, 70);
    NumEdit7 = numero(QStringLiteral("NumEdit7"), Panel1, 286, 30, 90, 3);
    NumEdit7->SetReadOnly(true);
    Label15 = rotulo(QStringLiteral("Label15"), Panel1, QStringLiteral("Considerar Peso"), 388, 30, 90);
    NumEdit5 = numero(QStringLiteral("NumEdit5"), Panel1, 478, 30, 76, 3);
    Label7 = rotulo(QStringLiteral("Label7"), Panel1, QStringLiteral("Transportadora"), 8, 54, 100);
    Edit1 = new ui::Edit(this, QStringLiteral("Edit1"), Panel1);
    Edit1->SetBounds(110, 54, 70, 21);
    b_transportadora = botao(QStringLiteral("b_transportadora"), Panel1, 182, 54);
    Label16 = descricao(QStringLiteral("Label16"), Panel1, 208, 54, 330);

    GroupBox2 = new ui::GroupBox(this, QStringLiteral("GroupBox2"), this);
    GroupBox2->SetCaption(QStringLiteral("Observações"));
    GroupBox2->SetAlign(ui::alClient);
    Memo1 = new ui::Memo(this, QStringLiteral("Memo1"), GroupBox2);
    Memo1->SetBounds(8, 18, 500, 110);
    Memo1->SetMaxLength(200);
    ui::Font fixa = Memo1->Font();
    fixa.Name = QStringLiteral("Courier New");
    Memo1->SetFont(fixa);
    B_InsereObservacao = botao(QStringLiteral("B_InsereObservacao"), GroupBox2, 514, 18);
    B_InsereObservacao->SetHint(QStringLiteral("Insere Observação Padrão (F8)"));
    B_InsereObservacao->SetShowHint(true);
    SpeedButton2 = botao(QStringLiteral("SpeedButton2"), GroupBox2, 514, 44);
    SpeedButton2->SetHint(QStringLiteral("Insere Observação de Transporte"));
    SpeedButton2->SetShowHint(true);

    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT NVL(CALCULA_FRETE_AUTOMATICO, 0) CALCULA_FRETE_AUTOMATICO FROM VELDA_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // The sums have no GROUP BY, so exactly one row comes back even when the note has no items or
    // its SITUACAO is C or R, and NVL turns that case into 0. FormShow depends on this when it
    // reads the fields without testing for an empty result.
    Q_Peso.SQL().SetText(
        QStringLiteral("SELECT NVL(SUM(I.PESO), 0) PESO_NOTA, NVL(SUM(I.QUANTIDADE), 0) QTDE_ITENS\n"
                       "  FROM VELDA_MAT.NOTA_SAIDA N, VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
                       " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                       "   AND NVL(N.SITUACAO, ' ') NOT IN ('C', 'R')\n"
                       "   AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"));
    // The inner query groups by order, hence MAX(P.VALOR_FRETE): the order's freight is repeated
    // on its item rows and must count once. The outer SUM ... OVER () then repeats the grand
    // totals on each row. Two orders of 1200 and 800 both carry PESO_BRUTO_TOTAL 2000, so reading
    // the first row is enough.
    Q_FretePedidoAutomatico.SQL().SetText(QString::fromUtf8(SqlFretePedidoAutomatico));
    Q_Transportadora.SQL().SetText(
        QStringLiteral("SELECT RAZAO_SOCIAL, ACEITA_OBS_SUBCONTRATO FROM VELDA_VEN.TRANSPORTADORA\n"
                       " WHERE SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"));
    Q_Observacao.SQL().SetText(
        QStringLiteral("SELECT MARCA_VEICULO, PLACA_VEICULO, UF_PLACA FROM VELDA_VEN.ROMANEIO\n"
                       " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    Q_Observacao_CTRC.SQL().SetText(QStringLiteral(
        "SELECT OBSERVACAO_CTRC FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };
    b_Entidade_Remetente->OnClick = [this](ui::Component& s) { b_Entidade_RemetenteClick(s); };
    B_Cidade_Destino->OnClick = [this](ui::Component& s) { B_Cidade_DestinoClick(s); };
    B_NaturezaCarga->OnClick = [this](ui::Component& s) { B_NaturezaCargaClick(s); };
    SpeedButton4->OnClick = [this](ui::Component& s) { SpeedButton4Click(s); };
    b_transportadora->OnClick = [this](ui::Component& s) { b_transportadoraClick(s); };
    B_InsereObservacao->OnClick = [this](ui::Component& s) { B_InsereObservacaoClick(s); };
    SpeedButton2->OnClick = [this](ui::Component& s) { SpeedButton2Click(s); };
    NumEdit1->OnExit = [this](ui::Component& s) { NumEdit1Exit(s); };
    NumEdit2->OnExit = [this](ui::Component& s) { NumEdit2Exit(s); };
    NumEdit3->OnExit = [this](ui::Component& s) { NumEdit3Exit(s); };
    NumEdit9->OnExit = [this](ui::Component& s) { NumEdit9Exit(s); };
    Edit1->OnExit = [this](ui::Component& s) { Edit1Exit(s); };
    // Pairs each code field with its search button, so F3 in the field does the same as a click. A
    // new code field with a search needs an entry here.
    const std::pair<ui::Control*, ui::SpeedButton*> f3[] = {{NumEdit1, b_Entidade_Remetente},
                                                            {NumEdit2, B_Cidade_Destino},
                                                            {NumEdit3, B_NaturezaCarga},
                                                            {NumEdit9, SpeedButton4},
                                                            {Edit1, b_transportadora}};
    for (const auto& [e, b] : f3) {
        // A plain copy of the pointer, because a structured binding cannot be captured by a lambda
        // before C++20, and the handler outlives the loop.
        ui::SpeedButton* botaoF3 = b;
        e->OnKeyDown = [botaoF3](ui::Control&, int& key, ui::TShiftState) {
            // The Enabled test keeps F3 from opening a search that has been locked, as FormShow
            // does with the sender's button.
            if (key == ui::VK_F3 && botaoF3->Enabled()) botaoF3->Click();
        };
    }
    Memo1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F8) B_InsereObservacao->Click();
    };
}

TF_GerarFrete::~TF_GerarFrete() {
    // The test keeps an older instance that is destroyed late from clearing the pointer of a newer
    // one.
    if (F_GerarFrete == this) F_GerarFrete = nullptr;
}

// Returns an invalid QVariant when the invoicing form does not exist or its load query is closed
// or empty. The value goes straight into query parameters, where a null matches no load, so
// callers get empty results and not a crash.
QVariant TF_GerarFrete::SequencialRomaneio() const {
    if (!F_Faturamento || !F_Faturamento->Q_Romaneio->Active() || F_Faturamento->Q_Romaneio->IsEmpty())
        return QVariant();
    return F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value();
}

// The company of the note under the cursor of the note list, not of the selected rows. It is the
// company for the parameters, the freight prices and the standard observation, and is an invalid
// QVariant when no note is loaded.
QVariant TF_GerarFrete::EmpresaNotas() const {
    if (!F_Nota_Faturada || !F_Nota_Faturada->Q_Nota_Fiscal.Active() ||
        F_Nota_Faturada->Q_Nota_Fiscal.IsEmpty())
        return QVariant();
    return F_Nota_Faturada->Q_Nota_Fiscal.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
}

// Collects note and order number of the rows marked in the grid by moving the note list's own
// cursor from bookmark to bookmark. With no row marked the result is empty; the current row is not
// taken in its place.
QList<TF_GerarFrete::NotaSelecionada> TF_GerarFrete::NotasSelecionadas() const {
    QList<NotaSelecionada> r;
    if (!F_Nota_Faturada) return r;
    data::Query& q = F_Nota_Faturada->Q_Nota_Fiscal;
    const auto& selecionadas = F_Nota_Faturada->DBGrid1->SelectedRows;
    // Controls are detached while the cursor jumps, so the grid does not follow it. The starting
    // position is kept in a bookmark and restored before the controls are attached again, which
    // leaves the user on the same note.
    q.DisableControls();
    const data::TBookmark atual = q.GetBookmark();
    for (int i = 0; i < selecionadas.Count(); ++i) {
        q.GotoBookmark(selecionadas.Items(i));
        r << NotaSelecionada{q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value(),
                             q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()};
    }
    if (q.BookmarkValid(atual)) q.GotoBookmark(atual);
    q.EnableControls();
    return r;
}

// Order matters here: the company parameter decides the mode, the mode decides which query
// supplies the weights and which group box is visible, and payer and sender are filled last in the
// same way for both modes.
void TF_GerarFrete::FormShow(ui::Component& sender) {
    TF_Single_Form::FormShow(sender);
    const QVariant empresa = EmpresaNotas();
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    Q_Parametros.Open();
    cxRadioGroup1->SetItemIndex(0);
    // A company without a parameter row works in manual mode, as does one whose
    // CALCULA_FRETE_AUTOMATICO is null or 0.
    automatico_ = !Q_Parametros.IsEmpty() &&
                  Q_Parametros.FieldByName(QStringLiteral("CALCULA_FRETE_AUTOMATICO"))->AsInteger() != 0;

    const auto pesoDaNota = [this](const QVariant& nota) {
        Q_Peso.Close();
        Q_Peso.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(nota);
        Q_Peso.Open();
    };
    const QList<NotaSelecionada> notas = NotasSelecionadas();
    if (automatico_) {
        // Key 0 of the selection table holds the orders that SqlFretePedidoAutomatico filters on.
        // It is emptied first so that orders of an earlier showing do not count, and it has to be
        // filled before the query is opened. Several notes of the same order do no harm, because
        // the query tests the list with IN.
        LimpaClausulaIn(0);
        for (const NotaSelecionada& n : notas) {
            pesoDaNota(n.nota);
            // In automatic mode the notes supply the item quantity alone; the weight comes from
            // the orders, with tare, in the query below.
            NumEdit7->SetValue(NumEdit7->Value() +
                               Q_Peso.FieldByName(QStringLiteral("QTDE_ITENS"))->AsFloat());
            InsereClausulaIn(0, n.pedido);
        }
        Q_FretePedidoAutomatico.Close();
        Q_FretePedidoAutomatico.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
            ->SetValue(SequencialRomaneio());
        Q_FretePedidoAutomatico.Open();
        Q_FretePedidoAutomatico.First();
        // Without a matching order, for example when no load is current and the parameter is null,
        // the weight, value and carrier fields keep what they had, and the user can still type in
        // the editable ones.
        if (!Q_FretePedidoAutomatico.IsEmpty()) {
            const double peso =
                Q_FretePedidoAutomatico.FieldByName(QStringLiteral("PESO_BRUTO_TOTAL"))->AsFloat();
            NumEdit4->SetValue(peso);
            NumEdit5->SetValue(peso);
            // In this mode the field receives the freight of the selected orders added up, whereas
            // in manual mode NumEdit2Exit fills it from the freight price the user picks.
            NumEdit6->SetValue(
                Q_FretePedidoAutomatico.FieldByName(QStringLiteral("VALOR_FRETE_TOTAL"))->AsFloat());
            Edit1->SetText(
                Q_FretePedidoAutomatico.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsString());
            // Setting the text does not run the exit handler, so it is called by hand to show the
            // carrier's name and to load its ACEITA_OBS_SUBCONTRATO flag for SpeedButton2Click.
            Edit1Exit(*Edit1);
        }
        GroupBox3->SetVisible(false);
        GroupBox4->SetVisible(true);
        // The form gives up the height of the hidden group box: 536 - 140 = 396 here, and 536 - 90
        // = 446 in manual mode.
        SetHeight(536 - GroupBox3->Height());
    } else {
        for (const NotaSelecionada& n : notas) {
            pesoDaNota(n.nota);
            const double peso = Q_Peso.FieldByName(QStringLiteral("PESO_NOTA"))->AsFloat();
            // The weight of the notes is added up in both fields: notes of 500.5 and 300 give
            // 800.5 in NumEdit4 and in NumEdit5, and the second can then be changed by the user.
            NumEdit4->SetValue(NumEdit4->Value() + peso);
            NumEdit5->SetValue(NumEdit5->Value() + peso);
            NumEdit7->SetValue(NumEdit7->Value() +
                               Q_Peso.FieldByName(QStringLiteral("QTDE_ITENS"))->AsFloat());
        }
        GroupBox3->SetVisible(true);
        GroupBox4->SetVisible(false);
        SetHeight(536 - GroupBox4->Height());
    }

    // FindField guards against a load query that does not select FRETE; FieldByName is reached
    // after that test has passed. A missing form, load or field gives an empty string.
    const QString frete = F_Faturamento && F_Faturamento->Q_Romaneio->Active() &&
                                  !F_Faturamento->Q_Romaneio->IsEmpty() &&
                                  F_Faturamento->Q_Romaneio->FindField(QStringLiteral("FRETE"))
                              ? F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("FRETE"))->AsString()
                              : QString();
    // Index 0 is "Pago" and 1 is "A Pagar"; whatever is not E, an empty value included, becomes 1.
    // In automatic mode the radio group is hidden inside GroupBox3, yet its index is still sent as
    // quem_paga, so there the load alone decides the payer.
    RadioGroup1->SetItemIndex(frete == QLatin1String("E") ? 0 : 1);

    // The sender is normally the company itself, found as the entity whose CPF_CNPJ equals the
    // company's CGC. When it is found, the field and its search button are locked; otherwise both
    // stay open and the user enters the sender.
    data::Query entidade(&Data_Base(), "Q_EntidadeEmpresa");
    entidade.SQL().SetText(
        QStringLiteral("SELECT E.ID_ENTIDADE FROM VELDA_VEN.ENTIDADE E, VELDA_FIS.EMPRESA EM\n"
                       " WHERE EM.CODIGO_EMPRESA = :CODIGO_EMPRESA AND E.CPF_CNPJ = EM.CGC"));
    entidade.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(empresa);
    entidade.Open();
    if (!entidade.IsEmpty()) {
        NumEdit1->SetValue(entidade.Fields(0)->AsFloat());
        NumEdit1Exit(*NumEdit1);
        NumEdit1->SetEnabled(false);
        b_Entidade_Remetente->SetEnabled(false);
        NumEdit1->SetColor(ui::clMenu);
    }
}

// Shows name and state of the sender. The outer joins keep the entity in the result when it has no
// client record, postal code or city; the name then appears and the state stays blank. An unknown
// code clears both captions without a message.
void TF_GerarFrete::NumEdit1Exit(ui::Component&) {
    if (NumEdit1->Value() == 0) {
        Label1->SetCaption(QString());
        Label11->SetCaption(QString());
        return;
    }
    data::Query q(&Data_Base(), "Q_Entidade");
    q.SQL().SetText(QStringLiteral(
        "SELECT E.RAZAO_SOCIAL NOME, CI.UF\n"
        "  FROM VELDA_VEN.ENTIDADE E, VELDA_FIN.CLIENTE C, VELDA_FIN.CEP CP, VELDA_FIN.CIDADE CI\n"
        " WHERE E.ID_ENTIDADE = :ID_ENTIDADE\n"
        "   AND C.ID_ENTIDADE (+) = E.ID_ENTIDADE\n"
        "   AND CP.CEP (+) = C.CEP\n"
        "   AND CI.ID_CIDADE (+) = CP.CODIGO_CIDADE"));
    q.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsFloat(NumEdit1->Value());
    q.Open();
    Label1->SetCaption(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("NOME"))->AsString());
    Label11->SetCaption(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("UF"))->AsString());
}

// Unlike the other code fields, this one refuses an unknown code. A valid code brings the price
// description, the freight type and the value into NumEdit6, overwriting what was typed there, and
// code 0 resets that value to 0.
void TF_GerarFrete::NumEdit2Exit(ui::Component&) {
    if (NumEdit2->Value() == 0) {
        Label2->SetCaption(QString());
        Label9->SetCaption(QString());
        NumEdit6->SetValue(0);
        return;
    }
    data::Query q(&Data_Base(), "Q_PrecoFrete");
    q.SQL().SetText(
        QStringLiteral("SELECT COMPLEMENTO_CIDADE, TIPO_FRETE, VALOR_FRETE FROM VELDA_PEC.PRECO_FRETE\n"
                       " WHERE ID_PRECO_FRETE = :ID_PRECO_FRETE AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("ID_PRECO_FRETE"))->SetAsFloat(NumEdit2->Value());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(EmpresaNotas());
    q.Open();
    // The price must belong to the company of the current note, so a code that exists for another
    // company is refused as well. A row without a description counts as invalid too.
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("COMPLEMENTO_CIDADE"))->AsString().isEmpty()) {
        Mensagem(QStringLiteral("Código preço frete inválido!"), ui::mtError);
        Foca(NumEdit2);
        // The message has already been shown; the exception ends the handler, and whoever called
        // it, before the captions and the value are touched.
        throw rtl::EAbort();
    }
    Label2->SetCaption(q.FieldByName(QStringLiteral("COMPLEMENTO_CIDADE"))->AsString());
    Label9->SetCaption(TipoFrete(q.FieldByName(QStringLiteral("TIPO_FRETE"))->AsInteger()));
    NumEdit6->SetValue(q.FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat());
}

// Shared by the manual field NumEdit3 and the automatic field NumEdit9. It does not filter on
// SITUACAO, so a typed code still shows its description even when EscolheNatureza would not list
// it.
void TF_GerarFrete::DescricaoNatureza(ui::NumEdit* edit, ui::Label* label) {
    if (edit->Value() == 0) {
        label->SetCaption(QString());
        return;
    }
    data::Query q(&Data_Base(), "Q_NaturezaCarga");
    q.SQL().SetText(QStringLiteral(
        "SELECT DESCRICAO FROM VELDA_PEC.NATUREZA_CARGA WHERE ID_NATUREZA_CARGA = :ID_NATUREZA_CARGA"));
    q.ParamByName(QStringLiteral("ID_NATUREZA_CARGA"))->SetAsFloat(edit->Value());
    q.Open();
    label->SetCaption(q.IsEmpty() ? QString() : q.Fields(0)->AsString());
}

void TF_GerarFrete::NumEdit3Exit(ui::Component&) {
    DescricaoNatureza(NumEdit3, Label3);
}

void TF_GerarFrete::NumEdit9Exit(ui::Component&) {
    DescricaoNatureza(NumEdit9, Label22);
}

// Looks up the carrier's name and remembers whether it accepts the subcontracting observation, a
// flag that SpeedButton2Click tests later. Empty text and "0" both mean no carrier.
void TF_GerarFrete::Edit1Exit(ui::Component&) {
    const QString texto = Edit1->Text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0")) {
        Label16->SetCaption(QString());
        return;
    }
    double numero = 0;
    // Text that is no number is passed over quietly here, so the user can leave the field;
    // SpeedButton1Click is where such text stops the generation.
    if (!rtl::TryStrToFloat(texto, numero)) return;
    Q_Transportadora.Close();
    Q_Transportadora.ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsFloat(numero);
    Q_Transportadora.Open();
    if (!Q_Transportadora.IsEmpty()) {
        Label16->SetCaption(Q_Transportadora.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
        aceitaObservacao_ = Q_Transportadora.FieldByName(QStringLiteral("ACEITA_OBS_SUBCONTRATO"))->Value();
    }
}

// Called after a search has filled a field. Focus is moved into the field, and the exit handler is
// then run directly, because the description should appear at once and not when the user next
// leaves the field.
void TF_GerarFrete::SaiDe(ui::Control* edit) {
    if (edit->CanFocus()) edit->SetFocus();
    if (edit->OnExit) edit->OnExit(*edit);
}

void TF_GerarFrete::b_Entidade_RemetenteClick(ui::Component&) {
    QVariant r;
    // Offers the entities whose type is among those set up for the current user. DISTINCT is
    // needed because an entity with several matching relationships would otherwise be listed once
    // for each.
    F_PesquisaGlobal2->Open(
        QStringLiteral(
            "SELECT DISTINCT E.ID_ENTIDADE \"Entidade\", E.RAZAO_SOCIAL \"Razão Social\",\n"
            "       E.NOME_FANTASIA \"Fantasia\", E.CPF_CNPJ \"CPF / CNPJ\"\n"
            "  FROM VELDA_VEN.ENTIDADE E\n"
            "  JOIN VELDA_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_ENTIDADE = E.ID_ENTIDADE\n"
            " WHERE R.ID_TIPO_ENTIDADE IN (SELECT I.ID_TIPO_ENTIDADE FROM VELDA_VEN.ITEM_SETUP_ENTIDADE I\n"
            "                               JOIN VELDA_VEN.SETUP_ENTIDADE S ON S.ID_SETUP_ENTIDADE = "
            "I.ID_SETUP_ENTIDADE\n"
            "                              WHERE S.USERNAME = :USUARIO)\n"
            " ORDER BY 2"),
        ValoresPesquisa{{QStringLiteral("USUARIO"), UsuarioAtual()}}, 1, r, pgWordSearch, 1, 2);
    if (r.isNull()) return;
    NumEdit1->SetValue(r.toDouble());
    SaiDe(NumEdit1);
}

void TF_GerarFrete::B_Cidade_DestinoClick(ui::Component&) {
    QVariant r;
    // Filters on the same company as NumEdit2Exit, so that a price picked here is not refused
    // there for belonging to another company.
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT ID_PRECO_FRETE \"Código\", COMPLEMENTO_CIDADE \"Descrição\",\n"
                       "       DECODE(TIPO_FRETE, 1, 'CARNE', 2, 'FARINHA', 3, 'SEBO') \"Tipo Frete\"\n"
                       "  FROM VELDA_PEC.PRECO_FRETE WHERE CODIGO_EMPRESA = :EMPRESA\n"
                       " ORDER BY COMPLEMENTO_CIDADE, TIPO_FRETE"),
        ValoresPesquisa{{QStringLiteral("EMPRESA"), EmpresaNotas()}}, 1, r, pgWordSearch, 1, 2);
    if (r.isNull()) return;
    NumEdit2->SetValue(r.toDouble());
    SaiDe(NumEdit2);
}

void TF_GerarFrete::EscolheNatureza(ui::NumEdit* edit) {
    QVariant r;
    // NVL turns a null SITUACAO into a space; without it the comparison with 'I' would be null and
    // those rows would drop out of the list.
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT ID_NATUREZA_CARGA \"Código\", DESCRICAO \"Descrição\" FROM "
                       "VELDA_PEC.NATUREZA_CARGA WHERE NVL(SITUACAO, ' ') <> 'I' ORDER BY 1"),
        1, r, pgWordSearch, 1, 2);
    if (r.isNull()) return;
    edit->SetValue(r.toDouble());
    SaiDe(edit);
}

void TF_GerarFrete::B_NaturezaCargaClick(ui::Component&) {
    EscolheNatureza(NumEdit3);
}

void TF_GerarFrete::SpeedButton4Click(ui::Component&) {
    EscolheNatureza(NumEdit9);
}

void TF_GerarFrete::b_transportadoraClick(ui::Component&) {
    // The search form is shared, so query text, result column and word search are set before it is
    // opened. ResultField 2 is the "Código" column, which is what Edit1 takes. Carriers whose flag
    // is not 1 are not listed, but their code can still be typed.
    F_PesquisaGlobal->Query->SQL().SetText(
        QStringLiteral("SELECT RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\" FROM "
                       "VELDA_VEN.TRANSPORTADORA WHERE ACEITA_OBS_SUBCONTRATO = 1 AND RAZAO_SOCIAL LIKE "
                       ":wordsearch ORDER BY 1"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant r;
    F_PesquisaGlobal->Open(r);
    if (r.isNull()) return;
    Edit1->SetText(r.toString());
    SaiDe(Edit1);
}

void TF_GerarFrete::B_InsereObservacaoClick(ui::Component&) {
    Q_Observacao_CTRC.Close();
    Q_Observacao_CTRC.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(EmpresaNotas());
    Q_Observacao_CTRC.Open();
    const QString texto = Q_Observacao_CTRC.IsEmpty() ? QString() : Q_Observacao_CTRC.Fields(0)->AsString();
    if (texto.isEmpty()) {
        Mensagem(QStringLiteral("Observação não cadastrada"), ui::mtError);
        return;
    }
    // The standard text replaces what the memo holds, while SpeedButton2Click appends to it. When
    // both are wanted, the standard text has to be inserted first.
    Memo1->SetText(texto);
}

void TF_GerarFrete::SpeedButton2Click(ui::Component&) {
    const QString carrier = Edit1->Text().trimmed();
    if (carrier.isEmpty() || carrier == QLatin1String("0")) {
        Mensagem(QStringLiteral("Informe a Transportadora!"), ui::mtWarning);
        Foca(Edit1);
        return;
    }
    // An explicit 0 blocks the text. A null flag, or one not yet loaded, lets it through.
    if (aceitaObservacao_.isValid() && !aceitaObservacao_.isNull() && aceitaObservacao_.toInt() == 0) {
        Mensagem(QStringLiteral("Observação não permitida para esta Transportadora! "), ui::mtInformation);
        Foca(Edit1);
        return;
    }
    Q_Observacao.Close();
    Q_Observacao.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(SequencialRomaneio());
    Q_Observacao.Open();
    const auto campo = [this](const char* nome) {
        return Q_Observacao.IsEmpty() ? QString()
                                      : Q_Observacao.FieldByName(QString::fromLatin1(nome))->AsString();
    };
    // Label16 supplies the carrier's name as the last lookup left it, and the vehicle data comes
    // from the load. Without a load row the sentence is still written, with blanks for make, plate
    // and state. Nothing separates it from text already in the memo.
    Memo1->SetText(Memo1->Text() + QStringLiteral("TRANSPORTE SUBCONTRATADO COM ") + Label16->Caption() +
                   QStringLiteral(", PROPRIETARIA DO VEICULO MARCA ") + campo("MARCA_VEICULO") +
                   QStringLiteral(", PLACA ") + campo("PLACA_VEICULO") + QStringLiteral(", UF ") +
                   campo("UF_PLACA"));
}

// Checks the carrier code, stores the selected notes, runs the package and then opens the list of
// freight bills. An exception before the list opens leaves the dialog on screen with its fields as
// they were, so the user can correct them and try again.
void TF_GerarFrete::SpeedButton1Click(ui::Component&) {
    // A carrier code that is no number stops here, before anything is written.
    const QString textoTransportadora = Edit1->Text().trimmed();
    const double transportadora = textoTransportadora.isEmpty() ? 0 : rtl::StrToFloat(textoTransportadora);

    // A failed generation leaves nothing pending (its selection of notes included): the block commits
    // only when it runs through.
    data::Database& banco = Data_Base();
    // The guard is armed when no transaction was open on entry. If the caller had one running,
    // undoing it is left to the caller.
    const bool propria = !banco.InTransaction();
    struct Desfaz {
        data::Database& banco;
        bool ativo;
        ~Desfaz() {
            if (!ativo) return;
            // This destructor may run while an exception is passing through, and a second one
            // escaping from it would end the program. A failing rollback is therefore swallowed
            // and the first error reaches the user.
            try {
                if (banco.Connection().inTransaction()) banco.Rollback();
            } catch (...) {
            }
        }
    } desfaz{banco, propria};
    // The package call has no parameter for the notes; they are handed over through the selection
    // table under key 1, apart from the orders under key 0. The rows must be written on the same
    // connection and before the block runs, since they are not yet committed at that point.
    LimpaClausulaIn(1);
    for (const NotaSelecionada& n : NotasSelecionadas()) InsereClausulaIn(1, n.nota);

    data::Query gera(&Data_Base(), "Q_GerarFrete");
    // The COMMIT is in the same block as the call, so it is reached when GERAR_FRETE returns
    // without an error. It ends the whole transaction of the session, which includes the key 1
    // rows written above.
    gera.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  VELDA_PEC.PKG_FRETE_CTRC.GERAR_FRETE(:sequencial_romaneio, :id_entidade_remetente, "
        ":id_preco_frete,\n"
        "                                       :id_natureza_carga, :quem_paga, :observacao,\n"
        "                                       :sequencial_transportadora, :considerar_peso, :valor_frete,\n"
        "                                       :peso_nota, :tipo_frete);\n"
        "  COMMIT;\n"
        "END;"));
    const auto par = [&gera](const char* nome) { return gera.ParamByName(QString::fromLatin1(nome)); };
    par("sequencial_romaneio")->SetValue(SequencialRomaneio());
    par("id_entidade_remetente")->SetAsFloat(NumEdit1->Value());
    par("id_preco_frete")->SetAsFloat(NumEdit2->Value());
    // The cargo nature is read from the field of the visible group box; the other one is hidden
    // and not filled by the user in this mode.
    par("id_natureza_carga")->SetAsFloat(automatico_ ? NumEdit9->Value() : NumEdit3->Value());
    par("quem_paga")->SetAsInteger(RadioGroup1->ItemIndex());
    par("observacao")->SetAsString(Memo1->Text());
    par("sequencial_transportadora")->SetAsFloat(transportadora);
    par("considerar_peso")->SetAsFloat(NumEdit5->Value());
    par("valor_frete")->SetAsFloat(NumEdit6->Value());
    par("peso_nota")->SetAsFloat(NumEdit4->Value());
    // The radio index starts at 0 and the freight codes at 1, so "Farinha" at index 1 is sent as
    // 2, the code that TipoFrete shows as FARINHA.
    par("tipo_frete")->SetAsInteger(automatico_ ? cxRadioGroup1->ItemIndex() + 1 : 1);
    gera.ExecSQL();
    // Disarmed after the block has run through and committed. Moving this above ExecSQL would
    // leave the notes of a failed generation pending.
    desfaz.ativo = false;

    TF_Fretes_CTRC* lista = CriaForm<TF_Fretes_CTRC>(this);
    // Frees the list form when the method ends, also when ShowModal throws. The dialog itself
    // closes after the user has left the list.
    struct Solta {
        TF_Fretes_CTRC* f;
        ~Solta() { f->Free(); }
    } solta{lista};
    lista->ShowModal();
    Close();
}
