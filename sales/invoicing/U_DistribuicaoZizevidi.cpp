/*
 * Splits the products of an order among several customers, each with a distribution header and its
 * items. Q_Pedido holds the orders of the list shown in the invoicing screen, and its current row
 * is the order that everything else works on. Leaving the customer or number field leads to
 * b_executaClick, which reloads the products still open, the header and the items. The add, change
 * and delete buttons first save the header through Grava, then pass the item dataset to F_Detalhe,
 * and finally check that the distribution has items. distribuicao_atual links new items to their
 * header, so it must be set before an item is inserted.
 */
#include "sales/invoicing/U_DistribuicaoZizevidi.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_DistribuicaoZizevidiDetalhe.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Gera_Nota_Saida.h"
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida.h"

TF_DistribuicaoZizevidi* F_DistribuicaoZizevidi = nullptr;

namespace {

// Each call gives a separate query on the shared connection, owned by the caller and not yet
// opened; its parameters have to be set before Open.
std::unique_ptr<data::Query> Consulta(const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base());
    q->SQL().SetText(sql);
    return q;
}

// Keys are carried as double in this code, which is exact for whole numbers up to 2^53.
double Numero(const data::Dataset& d, const char* campo) {
    return d.FieldByName(QLatin1String(campo))->AsFloat();
}

// A blank field counts as 0, which the callers read as "nothing informed". Text that is not a
// number makes StrToFloat fail, and the handler that asked for the code stops there.
double Codigo(const ui::Edit* edit) {
    const QString texto = edit->Text().trimmed();
    return texto.isEmpty() ? 0 : rtl::StrToFloat(texto);
}

void Aviso(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
}

}  // namespace

// Lists what is left to distribute: the ordered quantity minus what the order's distributions
// already hold of the product. With 10 ordered and 7 distributed the row shows 3; with all 10
// distributed it disappears, while an excess would stay as a negative quantity. A parent ordered 5
// times with 2 of a child in its composition adds 10 of the child. A product that is both ordered
// plainly and a child gives one row, with the quantities summed and the highest price. The flag
// changes the column for plain products only; children use QUANTIDADE either way.
QString SqlProdutosDistribuir(bool quantidadePedida) {
    // Plain products by what is ordered (to invoice, or as ordered for the dialog); composition children
    // by the parent's ordered quantity times the composition's, at the parent item's price.
    return QStringLiteral(
               "SELECT * FROM (\n"
               "SELECT X.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA UNID_MEDIDA,\n"
               "       P.PESO_BRUTO PESO, MAX(X.VALOR_UNITARIO) VALOR_UNITARIO,\n"
               "       SUM(X.QUANTIDADE) - NVL((SELECT SUM(DI.QUANTIDADE) FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM DI\n"
               "                  JOIN VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D ON D.ID_DISTRIBUICAO_ZIZEVIDI = DI.ID_DISTRIBUICAO_ZIZEVIDI\n"
               "                 WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
               "                   AND DI.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO), 0) QUANTIDADE\n"
               "  FROM (SELECT I.SEQUENCIAL_PRODUTO, NVL(I.%1, 0) QUANTIDADE, I.VALOR_UNITARIO\n"
               "          FROM VELDA_VEN.ITEM_PEDIDO I\n"
               "         WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
               "           AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)\n"
               "        UNION ALL\n"
               "        SELECT C.SEQUENCIAL_PRODUTO_FILHO, NVL(I.QUANTIDADE, 0) * NVL(C.QUANTIDADE, 0), I.VALOR_UNITARIO\n"
               "          FROM VELDA_VEN.ITEM_PEDIDO I\n"
               "          JOIN VELDA_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "         WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) X\n"
               "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO\n"
               " GROUP BY X.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA, P.PESO_BRUTO) Y\n"
               " WHERE QUANTIDADE <> 0\n"
               " ORDER BY CODIGO_PRODUTO")
        .arg(quantidadePedida ? QStringLiteral("QUANTIDADE") : QStringLiteral("QUANTIDADE_FATURAR"));
}

// Adds to the two-argument constructor the global pointer and the detail dialog. Code that calls
// the other constructor directly gets neither from it.
TF_DistribuicaoZizevidi::TF_DistribuicaoZizevidi(ui::Component* owner)
    : TF_DistribuicaoZizevidi(owner, QStringLiteral("F_DistribuicaoZizevidi")) {
    F_DistribuicaoZizevidi = this;
    F_Detalhe = new TF_DistribuicaoZizevidiDetalhe(this);
}

// Prepares SQL, events and controls without opening any dataset; the first opening happens in
// FormShow.
TF_DistribuicaoZizevidi::TF_DistribuicaoZizevidi(ui::Component* owner, const QString& nome)
    : TF_Single_Form(owner, nome),
      Q_Pedido(&Data_Base(), "Q_Pedido"),
      DS_Pedido(&Q_Pedido, QStringLiteral("DS_Pedido")),
      Q_Produto(&Data_Base(), "Q_Produto"),
      DS_Produto(&Q_Produto, QStringLiteral("DS_Produto")),
      Q_Distribuicao(&Data_Base(), "Q_Distribuicao"),
      Upd_Distribuicao("Upd_Distribuicao"),
      Q_ItemDistribuicao(&Data_Base(), "Q_ItemDistribuicao"),
      Upd_ItemDistribuicao("Upd_ItemDistribuicao"),
      DS_ItemDistribuicao(&Q_ItemDistribuicao, QStringLiteral("DS_ItemDistribuicao")) {
    SetCaption(QStringLiteral("Distribuição"));
    SetPosition(ui::poScreenCenter);
    SetClientWidth(860);
    SetClientHeight(540);
    // The form sees keys before the focused control does, which lets F9 work from any field.
    SetKeyPreview(true);
    CriaDatasets();
    CriaControles();
    OnClose = [this](ui::Component& s, ui::TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState shift) { FormKeyDown(s, key, shift); };
}

TF_DistribuicaoZizevidi::~TF_DistribuicaoZizevidi() {
    // The global is cleared only if it still points here, so destroying this form does not wipe a
    // pointer set by another instance.
    if (F_DistribuicaoZizevidi == this) F_DistribuicaoZizevidi = nullptr;
}

// Header and items use cached updates: Post keeps a row in memory, and ApplyUpdates sends it with
// the statements set here. The OLD_ parameters carry the key as it was read, so an update or
// delete finds its row by the original value.
void TF_DistribuicaoZizevidi::CriaDatasets() {
    // The left joins keep an order in the result even when its agent or payment condition is
    // absent.
    Q_Pedido.SQL().SetText(QStringLiteral(
        "SELECT P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE,\n"
        "       R.NOME_FANTASIA, C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO\n"
        "  FROM VELDA_VEN.PEDIDO P\n"
        "  LEFT JOIN VELDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN VELDA_VEN.CONDICAO_PAGAMENTO C ON C.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        " ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_PEDIDO"));
    Q_Produto.SQL().SetText(SqlProdutosDistribuir(false));
    // The display formats are put on the fields after each opening, when the fields exist.
    Q_Produto.AfterOpen = [](data::Dataset& d) {
        for (const char* campo : {"QUANTIDADE", "PESO"})
            d.FieldByName(QLatin1String(campo))->SetDisplayFormat(QStringLiteral("#,##0.000"));
        d.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
    };

    // Works in two modes. With a number, as in 15, customer 8, order 300, it finds header 15 and
    // ignores the customer; with number 0 it finds the headers of customer 8. The order must match
    // in both, so a header of another order comes back empty.
    Q_Distribuicao.SQL().SetText(QStringLiteral(
        "SELECT D.ID_DISTRIBUICAO_ZIZEVIDI, D.SEQUENCIAL_PEDIDO, D.CODIGO_CLIENTE, D.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
        "       D.ID_ESPECIE_COBRANCA\n"
        "  FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D\n"
        " WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "   AND ((:ID_DISTRIBUICAO_ZIZEVIDI <> 0 AND D.ID_DISTRIBUICAO_ZIZEVIDI = :ID_DISTRIBUICAO_ZIZEVIDI)\n"
        "     OR (:ID_DISTRIBUICAO_ZIZEVIDI = 0 AND D.CODIGO_CLIENTE = :CODIGO_CLIENTE))"));
    Q_Distribuicao.SetCachedUpdates(true);
    Upd_Distribuicao.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.DISTRIBUICAO_ZIZEVIDI (ID_DISTRIBUICAO_ZIZEVIDI, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE,\n"
        "  SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA)\n"
        "VALUES (:ID_DISTRIBUICAO_ZIZEVIDI, :SEQUENCIAL_PEDIDO, :CODIGO_CLIENTE, :SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
        "  :ID_ESPECIE_COBRANCA)"));
    // The order is not among the updated columns: a header stays with the order it was inserted
    // for.
    Upd_Distribuicao.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.DISTRIBUICAO_ZIZEVIDI SET CODIGO_CLIENTE = :CODIGO_CLIENTE,\n"
        "  SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA\n"
        " WHERE ID_DISTRIBUICAO_ZIZEVIDI = :OLD_ID_DISTRIBUICAO_ZIZEVIDI"));
    Upd_Distribuicao.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI WHERE ID_DISTRIBUICAO_ZIZEVIDI = :OLD_ID_DISTRIBUICAO_ZIZEVIDI"));
    Q_Distribuicao.SetUpdateObject(&Upd_Distribuicao);

    // Code, description and unit come from the product table for display; the statements below
    // store the product by its key.
    Q_ItemDistribuicao.SQL().SetText(QStringLiteral(
        "SELECT I.ID_DISTRIBUICAO_ZIZEVIDI_ITEM, I.ID_DISTRIBUICAO_ZIZEVIDI, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE,\n"
        "       I.VALOR_UNITARIO, I.PESO_ZIZEVIDI, P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA\n"
        "  FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM I\n"
        "  LEFT JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE I.ID_DISTRIBUICAO_ZIZEVIDI = :ID_DISTRIBUICAO_ZIZEVIDI\n"
        " ORDER BY I.ID_DISTRIBUICAO_ZIZEVIDI_ITEM"));
    Q_ItemDistribuicao.SetCachedUpdates(true);
    Upd_ItemDistribuicao.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM (ID_DISTRIBUICAO_ZIZEVIDI_ITEM, ID_DISTRIBUICAO_ZIZEVIDI,\n"
        "  SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO_ZIZEVIDI)\n"
        "VALUES (:ID_DISTRIBUICAO_ZIZEVIDI_ITEM, :ID_DISTRIBUICAO_ZIZEVIDI, :SEQUENCIAL_PRODUTO, :QUANTIDADE,\n"
        "  :VALOR_UNITARIO, :PESO_ZIZEVIDI)"));
    Upd_ItemDistribuicao.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO,\n"
        "  QUANTIDADE = :QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO, PESO_ZIZEVIDI = :PESO_ZIZEVIDI\n"
        " WHERE ID_DISTRIBUICAO_ZIZEVIDI_ITEM = :OLD_ID_DISTRIBUICAO_ZIZEVIDI_ITEM"));
    Upd_ItemDistribuicao.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM WHERE ID_DISTRIBUICAO_ZIZEVIDI_ITEM = "
        ":OLD_ID_DISTRIBUICAO_ZIZEVIDI_ITEM AND ID_DISTRIBUICAO_ZIZEVIDI = :OLD_ID_DISTRIBUICAO_ZIZEVIDI"));
    Q_ItemDistribuicao.SetUpdateObject(&Upd_ItemDistribuicao);
    // AfterInsert gives a new item its key and header, and BeforePost refuses a quantity that is
    // not positive, so both rules hold whichever code inserts or posts through this dataset.
    Q_ItemDistribuicao.AfterInsert = [this](data::Dataset& d) { Q_ItemDistribuicaoAfterInsert(d); };
    Q_ItemDistribuicao.BeforePost = [this](data::Dataset& d) { Q_ItemDistribuicaoBeforePost(d); };
    Q_ItemDistribuicao.AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("QUANTIDADE"))->SetDisplayFormat(QStringLiteral("#,##0.000"));
        d.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
    };
}

void TF_DistribuicaoZizevidi::CriaControles() {
    // Takes a member function and binds it to this form, so a toolbar button and its handler are
    // declared in one line.
    auto botao = [this](const QString& nome, const QString& caption, void (TF_DistribuicaoZizevidi::*handler)(ui::Component&)) {
        auto* b = CriaBotaoBarra(this, ToolBar1, nome, caption, QString());
        b->OnClick = [this, handler](ui::Component& s) { (this->*handler)(s); };
        return b;
    };
    b_adiciona = botao(QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona"), &TF_DistribuicaoZizevidi::b_adicionaClick);
    b_modifica = botao(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"), &TF_DistribuicaoZizevidi::b_modificaClick);
    b_exclui = botao(QStringLiteral("b_exclui"), QStringLiteral("&Exclui"), &TF_DistribuicaoZizevidi::b_excluiClick);
    b_desfaz = botao(QStringLiteral("b_desfaz"), QStringLiteral("&Desfazer Distribuição"),
                     &TF_DistribuicaoZizevidi::b_desfazClick);

    // A label is as wide as its caption unless told otherwise, so it runs into no neighbour.
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, int w = 0) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        if (w > 0)
            l->SetBounds(x, y, w, 15);
        else
            l->SetBounds(x, y, l->Width(), 15);
        return l;
    };
    auto edit = [this](const QString& nome, int x, int y) {
        auto* e = new ui::Edit(this, nome, this);
        e->SetBounds(x, y, 80, 21);
        return e;
    };
    auto pesquisa = [this](const QString& nome, int x, int y, void (TF_DistribuicaoZizevidi::*handler)(ui::Component&)) {
        auto* b = new ui::SpeedButton(this, nome, this);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 22, 21);
        b->OnClick = [this, handler](ui::Component& s) { (this->*handler)(s); };
        return b;
    };
    // Gives an edit field the F3 shortcut to its search button. The key is zeroed once used; with
    // the button disabled it is left as it came. The button pointer is copied into the handler, so
    // the button must exist before f3 is called.
    auto f3 = [](ui::SpeedButton* b) {
        return [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == ui::VK_F3 && b->Enabled()) {
                key = 0;
                b->Click();
            }
        };
    };
    auto texto = [this](const QString& nome, const QString& campo, int x, int y, int w) {
        auto* t = new ui::DBText(this, nome, this);
        t->SetBounds(x, y, w, 15);
        t->Bind(&DS_Pedido, campo);
        return t;
    };
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Pedido"), 8, 44);
    DBText1 = texto(QStringLiteral("DBText1"), QStringLiteral("NUMERO_PEDIDO"), 8, 60, 90);
    Label5 = rotulo(QStringLiteral("Label5"), QStringLiteral("Cond. Pagamento"), 110, 44);
    DBText2 = texto(QStringLiteral("DBText2"), QStringLiteral("DESCRICAO"), 110, 60, 200);
    Label6 = rotulo(QStringLiteral("Label6"), QStringLiteral("Agente"), 320, 44);
    DBText3 = texto(QStringLiteral("DBText3"), QStringLiteral("NOME_FANTASIA"), 320, 60, 260);

    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Cliente"), 8, 82);
    Edit_Cliente = edit(QStringLiteral("Edit_Cliente"), 8, 98);
    b_cliente = pesquisa(QStringLiteral("b_cliente"), 90, 98, &TF_DistribuicaoZizevidi::b_clienteClick);
    Label_Cliente = rotulo(QStringLiteral("Label_Cliente"), QString(), 116, 101, 300);
    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Cond. Pagamento"), 8, 124);
    Edit_Condicao = edit(QStringLiteral("Edit_Condicao"), 8, 140);
    // Zero means no condition chosen: Edit_CondicaoExit returns at once for it.
    Edit_Condicao->SetText(QStringLiteral("0"));
    b_Condicao = pesquisa(QStringLiteral("b_Condicao"), 90, 140, &TF_DistribuicaoZizevidi::b_CondicaoClick);
    Label_Condicao = rotulo(QStringLiteral("Label_Condicao"), QString(), 116, 143, 300);
    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Distribuição"), 440, 82);
    Edit_Distribuicao = edit(QStringLiteral("Edit_Distribuicao"), 440, 98);
    // Zero means no distribution loaded; Grava then looks for the customer's own header or creates
    // one.
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    b_distribuicao = pesquisa(QStringLiteral("b_distribuicao"), 522, 98, &TF_DistribuicaoZizevidi::b_distribuicaoClick);
    b_executa = pesquisa(QStringLiteral("b_executa"), 548, 98, &TF_DistribuicaoZizevidi::b_executaClick);
    b_executa->SetCaption(QStringLiteral(">"));

    Edit_Cliente->OnKeyDown = f3(b_cliente);
    Edit_Cliente->OnExit = [this](ui::Component& s) { Edit_ClienteExit(s); };
    Edit_Condicao->OnKeyDown = f3(b_Condicao);
    Edit_Condicao->OnExit = [this](ui::Component& s) { Edit_CondicaoExit(s); };
    // This field needs a handler of its own because Enter loads the number and starts a new item,
    // besides the F3 search.
    Edit_Distribuicao->OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState shift) {
        if (key == ui::VK_F3 && b_distribuicao->Enabled()) {
            key = 0;
            b_distribuicao->Click();
        } else if (key == ui::VK_RETURN && shift == 0) {
            key = 0;
            Edit_DistribuicaoEnter(s);
        }
    };
    Edit_Distribuicao->OnExit = [this](ui::Component& s) { Edit_DistribuicaoExit(s); };

    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    GroupBox1 = new ui::GroupBox(this, QStringLiteral("GroupBox1"), this);
    GroupBox1->SetCaption(QStringLiteral("A Distribuir"));
    GroupBox1->SetBounds(0, 170, 860, 180);
    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), GroupBox1);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&DS_Produto);
    for (const Coluna& c : {Coluna{"CODIGO_PRODUTO", "Código", 70}, Coluna{"DESCRICAO", "Produto", 330},
                            Coluna{"UNID_MEDIDA", "Unidade", 60}, Coluna{"QUANTIDADE", "Quantidade", 90},
                            Coluna{"VALOR_UNITARIO", "Vlr Unit", 90}, Coluna{"PESO", "Peso Médio", 90}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    GroupBox2 = new ui::GroupBox(this, QStringLiteral("GroupBox2"), this);
    GroupBox2->SetCaption(QStringLiteral("Distribuição"));
    GroupBox2->SetBounds(0, 354, 860, 186);
    DBGrid2 = new ui::DBGrid(this, QStringLiteral("DBGrid2"), GroupBox2);
    DBGrid2->SetAlign(ui::alClient);
    DBGrid2->SetReadOnly(true);
    DBGrid2->SetDataSource(&DS_ItemDistribuicao);
    for (const Coluna& c : {Coluna{"CODIGO_PRODUTO", "Código", 70}, Coluna{"DESCRICAO", "Produto", 330},
                            Coluna{"CODIGO_UNIDADE_MEDIDA", "Unidade", 60}, Coluna{"QUANTIDADE", "Quantidade", 90},
                            Coluna{"VALOR_UNITARIO", "Vlr Unit.", 90}}) {
        auto* col = DBGrid2->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    // A double click takes the same route as the change button, header save included.
    DBGrid2->OnDblClick = [this](ui::Component& s) { b_modificaClick(s); };
}

// Gives 0 while the orders are closed or the list has none, so callers can ask at any time without
// touching a field of a closed dataset.
double TF_DistribuicaoZizevidi::Pedido() const {
    return Q_Pedido.Active() && !Q_Pedido.IsEmpty() ? Numero(Q_Pedido, "SEQUENCIAL_PEDIDO") : 0;
}

double TF_DistribuicaoZizevidi::Representante() const {
    return Q_Pedido.Active() && !Q_Pedido.IsEmpty() ? Numero(Q_Pedido, "CODIGO_REPRESENTANTE") : 0;
}

double TF_DistribuicaoZizevidi::Cliente() const {
    return Codigo(Edit_Cliente);
}

double TF_DistribuicaoZizevidi::Distribuicao() const {
    return Codigo(Edit_Distribuicao);
}

// Turns the code the user types into the key stored on the header. A code of "0" is looked up like
// any other here, although Edit_CondicaoExit skips it. On failure the exception leaves the caller
// before it can store a key.
double TF_DistribuicaoZizevidi::ChaveCondicao(const QString& codigo) const {
    const QVariant chave = BuscaValorCampo(QStringLiteral("VELDA_VEN.CONDICAO_PAGAMENTO"),
                                           QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                           QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), codigo.trimmed());
    // No condition of that code: the empty value does not convert, as the original's conversion fails.
    return rtl::StrToFloat(chave.isValid() && !chave.isNull() ? chave.toString() : QString());
}

// Abort ends the whole action of the caller and not just this check, so Grava writes nothing
// without a customer.
void TF_DistribuicaoZizevidi::ExigeCliente() {
    if (Cliente() != 0) return;
    Aviso(QStringLiteral("Por favor Informe um cliente!"));
    if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
    rtl::Abort();
}

// Resets the screen each time it is shown. Q_Pedido has to be reopened before Pedido() is read;
// the header is then opened with number and customer 0, which makes it active without choosing a
// distribution.
void TF_DistribuicaoZizevidi::FormShow(ui::Component& sender) {
    TF_Single_Form::FormShow(sender);
    if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
    Label_Cliente->SetCaption(QString());
    Label_Condicao->SetCaption(QString());
    b_desfaz->SetEnabled(false);
    Q_Pedido.Close();
    // Without the invoicing screen, or with no list on it, the parameter becomes 0.
    Q_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetAsFloat(F_Faturamento && !F_Faturamento->Q_Romaneio->IsEmpty()
                         ? F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat()
                         : 0);
    Q_Pedido.Open();
    AbreDistribuicao(0, 0, Pedido());
}

void TF_DistribuicaoZizevidi::FormKeyDown(ui::Control&, int& key, ui::TShiftState shift) {
    if (key == ui::VK_F9 && shift == 0) {
        key = 0;
        b_executa->Click();
    }
}

// The open quantities are computed in the database, so they have to be queried again after each
// change to the items; the grid does not follow on its own.
void TF_DistribuicaoZizevidi::Atualiza() {
    Q_Produto.Close();
    Q_Produto.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(Pedido());
    Q_Produto.Open();
}

// The three values feed both modes of the header query: pass 0 as the number to search by
// customer.
void TF_DistribuicaoZizevidi::AbreDistribuicao(double distribuicao, double cliente, double pedido) {
    Q_Distribuicao.Close();
    Q_Distribuicao.ParamByName(QStringLiteral("ID_DISTRIBUICAO_ZIZEVIDI"))->SetAsFloat(distribuicao);
    Q_Distribuicao.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(cliente);
    Q_Distribuicao.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    Q_Distribuicao.Open();
}

void TF_DistribuicaoZizevidi::AbreItensDistribuicao(double distribuicao) {
    Q_ItemDistribuicao.Close();
    Q_ItemDistribuicao.ParamByName(QStringLiteral("ID_DISTRIBUICAO_ZIZEVIDI"))->SetAsFloat(distribuicao);
    Q_ItemDistribuicao.Open();
}

// Q_Distribuicao must already be in edit or insert. The customer is set before the condition is
// looked up, so an unknown condition leaves by exception with the row partly filled.
void TF_DistribuicaoZizevidi::PreencheDistribuicao(double cliente) {
    Q_Distribuicao.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(cliente);
    Q_Distribuicao.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->SetAsFloat(ChaveCondicao(Edit_Condicao->Text()));
}

// Loads the customer's existing distribution in the order and returns true, or returns false and
// changes no field when there is none. The condition on screen is replaced by the stored one, so a
// code typed before the call does not survive it.
bool TF_DistribuicaoZizevidi::CarregaDistribuicaoCliente(double cliente, double pedido) {
    if (cliente == 0) {
        Aviso(QStringLiteral("Por favor Informe um cliente!"));
        if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
        rtl::Abort();
    }
    auto q = DistribuicaoCliente(cliente, pedido);
    if (q->IsEmpty()) return false;
    Edit_Condicao->SetText(q->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->AsString());
    Label_Condicao->SetCaption(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    condicao_validada = Numero(*q, "SEQUENCIAL_CONDICAO_PAGAMENTO");
    distribuicao_atual = Numero(*q, "ID_DISTRIBUICAO_ZIZEVIDI");
    // b_executaClick reads the number from this field, so it has to be written before the call.
    // The qint64 conversion avoids exponent notation for long numbers.
    Edit_Distribuicao->SetText(QString::number(qint64(distribuicao_atual)));
    b_executaClick(*b_executa);
    return true;
}

// A customer can have more than one distribution in an order; the ordering makes the first row the
// one with the lowest number, and that is the row the caller uses.
std::unique_ptr<data::Query> TF_DistribuicaoZizevidi::DistribuicaoCliente(double cliente, double pedido) const {
    auto q = Consulta(QStringLiteral(
        "SELECT D.ID_DISTRIBUICAO_ZIZEVIDI, D.SEQUENCIAL_CONDICAO_PAGAMENTO, C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO\n"
        "  FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D\n"
        "  LEFT JOIN VELDA_VEN.CONDICAO_PAGAMENTO C ON C.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        " WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO AND D.CODIGO_CLIENTE = :CLIENTE\n"
        " ORDER BY D.ID_DISTRIBUICAO_ZIZEVIDI"));
    q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
    q->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cliente);
    q->Open();
    return q;
}

// Checks the customer and brings up its distribution. The number is cleared first, so one
// belonging to the previous customer is not reused. The customer has to be linked to the order's
// agent and not be blocked; otherwise Abort stops the handler with the old name and grids still in
// place.
void TF_DistribuicaoZizevidi::Edit_ClienteExit(ui::Component&) {
    // 1.-2.
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    const double cliente = Cliente();
    if (cliente <= 0) return;
    // 3.
    auto q = Consulta(QStringLiteral("SELECT C.NOME_FANTAZIA FROM VELDA_FIN.CLIENTE C\n"
                                     "  JOIN VELDA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                                     " WHERE C.CODIGO_CLIENTE = :CLIENTE AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE\n"
                                     "   AND NOT ") +
                      CondicaoClienteBloqueado(QStringLiteral("C.CODIGO_CLIENTE")));
    q->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cliente);
    q->ParamByName(QStringLiteral("REPRESENTANTE"))->SetAsFloat(Representante());
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Cliente bloqueado ou não pertence a este Agente!"), ui::mtError, {ui::mbOK});
        if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
        rtl::Abort();
    }
    // 4.
    Label_Cliente->SetCaption(q->FieldByName(QStringLiteral("NOME_FANTAZIA"))->AsString());
    // 5.
    if (!CarregaDistribuicaoCliente(cliente, Pedido())) {
        // A customer without a distribution starts clean: the open products are listed, the items
        // are opened for number 0, and condition and number go back to zero. Nothing is written
        // until one of the item buttons saves the header.
        Atualiza();
        AbreDistribuicao(0, cliente, Pedido());
        AbreItensDistribuicao(0);
        Edit_Condicao->SetText(QStringLiteral("0"));
        Label_Condicao->SetCaption(QString());
        Edit_Distribuicao->SetText(QStringLiteral("0"));
    }
}

// An unknown code ends by exception inside ChaveCondicao, before the customer is even checked. A
// customer is required because which conditions are allowed depends on that customer's situation.
void TF_DistribuicaoZizevidi::Edit_CondicaoExit(ui::Component&) {
    const QString codigo = Edit_Condicao->Text().trimmed();
    if (codigo == QLatin1String("0")) return;
    // 1.
    condicao_validada = ChaveCondicao(codigo);
    // 2.
    ExigeCliente();
    // 3.
    const QVariant descricao = CondicaoPermitida(condicao_validada);
    // Only the absence of a row gives an invalid variant. The user is warned and the code stays in
    // the field.
    if (!descricao.isValid()) {
        Aviso(QStringLiteral("Condição de Pagamento inexistente ou não permitida para este cliente ! "));
        return;
    }
    Label_Condicao->SetCaption(descricao.toString());
}

// A condition is allowed when CONDICAO_SITUACAO pairs it with the situation of the customer on
// screen; the same condition can be allowed for one customer and not for another.
QVariant TF_DistribuicaoZizevidi::CondicaoPermitida(double condicao) const {
    auto q = Consulta(QStringLiteral(
        "SELECT CP.DESCRICAO FROM VELDA_VEN.CONDICAO_PAGAMENTO CP\n"
        "  JOIN VELDA_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE\n"
        " WHERE CP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO AND C.CODIGO_CLIENTE = :CLIENTE"));
    q->ParamByName(QStringLiteral("CONDICAO"))->SetAsFloat(condicao);
    q->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(Cliente());
    q->Open();
    // A QVariant made from an empty string is still valid, so an allowed condition with a blank
    // description is not taken for a missing one.
    return q->IsEmpty() ? QVariant() : QVariant(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

// With 15 loaded and 16 typed, 16 is loaded before the new item is started; with 15 still in the
// field and its items open, the add button runs straight away.
void TF_DistribuicaoZizevidi::Edit_DistribuicaoEnter(ui::Component& sender) {
    // The number typed is loaded first when it is not the one shown.
    if (Distribuicao() != distribuicao_atual || !Q_ItemDistribuicao.Active()) Edit_DistribuicaoExit(sender);
    b_adiciona->Click();
}

// Fills customer, condition and keys from the number alone. Zero returns without touching the
// screen, and an unknown number only warns, leaving the earlier data in place.
void TF_DistribuicaoZizevidi::Edit_DistribuicaoExit(ui::Component&) {
    const double numero = Distribuicao();
    if (numero == 0) return;
    auto q = Consulta(QStringLiteral(
        "SELECT D.ID_DISTRIBUICAO_ZIZEVIDI, D.CODIGO_CLIENTE, CL.RAZAO_SOCIAL, D.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
        "       C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO\n"
        "  FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = D.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_VEN.CONDICAO_PAGAMENTO C ON C.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        " WHERE D.ID_DISTRIBUICAO_ZIZEVIDI = :ID"));
    q->ParamByName(QStringLiteral("ID"))->SetAsFloat(numero);
    q->Open();
    if (q->IsEmpty()) {
        Aviso(QStringLiteral("Distribuição não Cadastrada. Por Favor Verifique!"));
        return;
    }
    Edit_Cliente->SetText(q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString());
    Label_Cliente->SetCaption(q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    Edit_Condicao->SetText(q->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->AsString());
    Label_Condicao->SetCaption(q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    condicao_validada = Numero(*q, "SEQUENCIAL_CONDICAO_PAGAMENTO");
    distribuicao_atual = numero;
    b_desfaz->SetEnabled(true);
    // The items query still holds the number it was last opened with. Comparing against it avoids
    // a reload when the user merely passes through the field.
    const bool outra = !Q_ItemDistribuicao.Active() ||
                       Q_ItemDistribuicao.ParamByName(QStringLiteral("ID_DISTRIBUICAO_ZIZEVIDI"))->AsFloat() != numero;
    if (outra) b_executaClick(*b_executa);
}

void TF_DistribuicaoZizevidi::b_clienteClick(ui::Component&) {
    if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
    QVariant codigo;
    // Offers the customers by the same two rules Edit_ClienteExit checks, agent link and no block,
    // so a choice made here is accepted there. Change both together.
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
                       "E.CPF_CNPJ \"CNPJ\" FROM VELDA_VEN.V_ENTIDADE E JOIN VELDA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE "
                       "JOIN VELDA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
                       "WHERE CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND NOT ") +
            CondicaoClienteBloqueado(QStringLiteral("C.CODIGO_CLIENTE")) + QStringLiteral(" ORDER BY 2"),
        {{QStringLiteral("CODIGO_REPRESENTANTE"), Representante()}}, 1, codigo, pgWordSearch, 1, 2);
    if (!codigo.isValid() || codigo.isNull()) return;
    Edit_Cliente->SetText(codigo.toString());
    // Setting the text does not run the checks, so the exit handler is called directly to validate
    // the customer and load its distribution.
    Edit_ClienteExit(*Edit_Cliente);
}

void TF_DistribuicaoZizevidi::b_CondicaoClick(ui::Component&) {
    ExigeCliente();
    PesquisaCondicao();
}

// Expects the customer to be informed already, which b_CondicaoClick ensures. The list follows the
// same rule as CondicaoPermitida, and the choice goes through Edit_CondicaoExit like a typed code.
void TF_DistribuicaoZizevidi::PesquisaCondicao() {
    QVariant codigo;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT CP.CODIGO_CONDICAO_PAGAMENTO \"Código\", CP.DESCRICAO \"Descrição\" "
                       "FROM VELDA_VEN.CONDICAO_PAGAMENTO CP JOIN VELDA_FIN.CONDICAO_SITUACAO CS "
                       "ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO JOIN VELDA_FIN.CLIENTE C "
                       "ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE WHERE C.CODIGO_CLIENTE = :CLIENTE "
                       "ORDER BY 1"),
        {{QStringLiteral("CLIENTE"), Cliente()}}, 1, codigo, pgWordSearch, 1, 2);
    if (!codigo.isValid() || codigo.isNull()) return;
    Edit_Condicao->SetText(codigo.toString());
    Edit_CondicaoExit(*Edit_Condicao);
}

// Lists the distributions of the current order, whatever their customer; the exit handler then
// fills in the customer of the chosen one.
void TF_DistribuicaoZizevidi::b_distribuicaoClick(ui::Component&) {
    QVariant numero;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT D.ID_DISTRIBUICAO_ZIZEVIDI \"Código Distribuição\", D.CODIGO_CLIENTE \"Código_Cliente\", "
                       "CL.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CONDICAO_PAGAMENTO \"Cond. Pagamento\" "
                       "FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D LEFT JOIN VELDA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = D.CODIGO_CLIENTE "
                       "LEFT JOIN VELDA_VEN.CONDICAO_PAGAMENTO C ON C.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO "
                       "WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ORDER BY 1"),
        {{QStringLiteral("SEQUENCIAL_PEDIDO"), Pedido()}}, 1, numero, pgWordSearch, 1, 3);
    if (!numero.isValid() || numero.isNull()) return;
    Edit_Distribuicao->SetText(numero.toString());
    Edit_DistribuicaoExit(*Edit_Distribuicao);
}

// Reloads products, header and items from what the fields hold. Without a customer it warns and
// returns instead of aborting, so handlers that call it carry on with their next step. With number
// 0 the header is found by customer and the items are queried for 0.
void TF_DistribuicaoZizevidi::b_executaClick(ui::Component&) {
    if (Cliente() == 0) {
        Aviso(QStringLiteral("Por favor Informe um cliente!"));
        if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
        return;
    }
    Atualiza();
    AbreDistribuicao(Distribuicao(), Cliente(), Pedido());
    AbreItensDistribuicao(Distribuicao());
    // Undo is offered when the loaded distribution has items.
    b_desfaz->SetEnabled(!Q_ItemDistribuicao.IsEmpty());
}

void TF_DistribuicaoZizevidi::Grava() {
    // 1.
    ExigeCliente();
    GravaCabecalho(Cliente(), Pedido(), Distribuicao(), true);
}

// Puts the header in edit or insert by one of three routes, then stores it. With 15 on screen,
// header 15 is edited. With 0 on screen and cabecalhoDoCliente set, the customer's existing
// header, say 12, is loaded and edited. Otherwise a new header is inserted with a number from the
// sequence. In each case distribuicao_atual ends up as the number that new items will take.
void TF_DistribuicaoZizevidi::GravaCabecalho(double cliente, double pedido, double numero, bool cabecalhoDoCliente) {
    if (numero != 0) {
        // 2.
        AbreDistribuicao(numero, cliente, pedido);
        Q_Distribuicao.Edit();
        PreencheDistribuicao(cliente);
        distribuicao_atual = Numero(Q_Distribuicao, "ID_DISTRIBUICAO_ZIZEVIDI");
    } else if (cabecalhoDoCliente && CarregaDistribuicaoCliente(cliente, pedido)) {
        // 3.
        Q_Distribuicao.Edit();
    } else {
        // 4.
        AbreDistribuicao(0, 0, 0);
        // The query was opened with zeros just above because Insert needs an active dataset, and
        // there is no existing header to show.
        Q_Distribuicao.Insert();
        distribuicao_atual = ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_DISTRIBUICAO_ZIZEVIDI"));
        Q_Distribuicao.FieldByName(QStringLiteral("ID_DISTRIBUICAO_ZIZEVIDI"))->SetAsFloat(distribuicao_atual);
        Q_Distribuicao.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
        try {
            PreencheDistribuicao(cliente);
        } catch (...) {
            // Takes the dataset out of insert before the error goes on, so FormClose does not find
            // a half-filled header pending.
            Cancela();
            throw;
        }
    }
    // 5.
    ConfirmaCabecalho(cliente, pedido);
}

// Post places the header in the cache, ApplyUpdates sends it to the database and CommitUpdates
// clears the cache; the order matters. Commit and Rollback also end a transaction that was already
// open on entry, so a caller cannot keep one open across this call.
void TF_DistribuicaoZizevidi::ConfirmaCabecalho(double cliente, double pedido) {
    data::Database& banco = Data_Base();
    try {
        if (!banco.InTransaction()) banco.StartTransaction();
        Q_Distribuicao.Post();
        Q_Distribuicao.ApplyUpdates();
        Q_Distribuicao.CommitUpdates();
        // Uses the number in the field, which is still 0 after an insert; the header just stored
        // is then found by its customer and order.
        AbreDistribuicao(Distribuicao(), cliente, pedido);
        if (banco.InTransaction()) banco.Commit();
    } catch (...) {
        if (banco.InTransaction()) banco.Rollback();
        Cancela();
        throw;
    }
}

// Cancel drops the row being edited and CancelUpdates drops rows already posted to the cache; both
// are needed before the header is read again. Cancel is skipped outside edit and insert, where
// there is nothing to drop.
void TF_DistribuicaoZizevidi::Cancela() {
    if (Q_Distribuicao.State() == data::dsEdit || Q_Distribuicao.State() == data::dsInsert) Q_Distribuicao.Cancel();
    Q_Distribuicao.CancelUpdates();
    AbreDistribuicao(Distribuicao(), Cliente(), Pedido());
}

// The header is saved first because the new item needs its number. The new number is written to
// the field after the detail dialog returns, and the check for items comes last because it aborts
// when the dialog was left without adding one.
void TF_DistribuicaoZizevidi::b_adicionaClick(ui::Component&) {
    Grava();
    quantidade_anterior = 0;
    // Opens the items of the header just saved, so NovoRegistro gets an active dataset of the
    // right distribution.
    AbreItensDistribuicao(distribuicao_atual);
    F_Detalhe->NovoRegistro(&Q_ItemDistribuicao);
    Atualiza();
    Edit_Distribuicao->SetText(QString::number(qint64(distribuicao_atual)));
    AbreItensDistribuicao(distribuicao_atual);
    if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
    ValidaItensDistribuicao(distribuicao_atual);
}

void TF_DistribuicaoZizevidi::b_modificaClick(ui::Component&) {
    Grava();
    // Checked after Grava because saving may load the customer's distribution and with it another
    // set of items.
    if (!Q_ItemDistribuicao.Active() || Q_ItemDistribuicao.IsEmpty()) return;
    // Keeps the quantity before the change; b_adicionaClick sets it to 0 because a new item
    // replaces nothing.
    quantidade_anterior = Numero(Q_ItemDistribuicao, "QUANTIDADE");
    F_Detalhe->AlteraRegistro(&Q_ItemDistribuicao);
    Atualiza();
    ValidaItensDistribuicao(distribuicao_atual);
}

void TF_DistribuicaoZizevidi::b_excluiClick(ui::Component&) {
    Grava();
    if (!Q_ItemDistribuicao.Active() || Q_ItemDistribuicao.IsEmpty()) return;
    F_Detalhe->ExcluiRegistro(&Q_ItemDistribuicao);
    Atualiza();
    // Deleting the last item ends here with a message and Abort; the empty header stays until the
    // screen is left through B_SairClick.
    ValidaItensDistribuicao(distribuicao_atual);
}

// The key comes from the sequence and the header link from distribuicao_atual, so that field must
// name the distribution on screen before any insert.
void TF_DistribuicaoZizevidi::Q_ItemDistribuicaoAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("ID_DISTRIBUICAO_ZIZEVIDI_ITEM"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_DISTRIBUICAO_ZIZEVIDI_ITEM")));
    d.FieldByName(QStringLiteral("ID_DISTRIBUICAO_ZIZEVIDI"))->SetAsFloat(distribuicao_atual);
}

// Both 0 and negative quantities are refused; Abort stops the Post, so the item does not reach the
// cache.
void TF_DistribuicaoZizevidi::Q_ItemDistribuicaoBeforePost(data::Dataset& d) {
    if (Numero(d, "QUANTIDADE") <= 0) {
        Aviso(QStringLiteral("Quantidade Informada deve ser maior que zero!"));
        rtl::Abort();
    }
}

// Has two modes. A negative argument, passed on leaving, removes every distribution of the order
// that has no items. Any other value checks that one distribution and aborts if it is empty,
// without deleting it.
void TF_DistribuicaoZizevidi::ValidaItensDistribuicao(double distribuicao) {
    if (distribuicao < 0) {
        auto q = Consulta(QStringLiteral(
            "SELECT COUNT(*) QTDE FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO AND NOT EXISTS "
            "(SELECT 1 FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM I WHERE I.ID_DISTRIBUICAO_ZIZEVIDI = D.ID_DISTRIBUICAO_ZIZEVIDI)"));
        q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(Pedido());
        q->Open();
        if (q->FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0) return;
        ui::MessageDlg(QStringLiteral("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas."),
                       ui::mtInformation, {ui::mbOK});
        // The block commits by itself, so the deletion is final when ExecSQL returns. The IS NOT
        // NULL filter matters: one null in the subquery would make NOT IN true for no row, and
        // nothing would be deleted.
        auto exclui = Consulta(QStringLiteral(
            "BEGIN\n"
            "  DELETE FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND ID_DISTRIBUICAO_ZIZEVIDI NOT IN\n"
            "    (SELECT I.ID_DISTRIBUICAO_ZIZEVIDI FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM I\n"
            "      WHERE I.ID_DISTRIBUICAO_ZIZEVIDI IS NOT NULL);\n"
            "  COMMIT;\n"
            "END;"));
        exclui->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(Pedido());
        exclui->ExecSQL();
        return;
    }
    auto q = Consulta(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM "
                                     "WHERE ID_DISTRIBUICAO_ZIZEVIDI = :ID"));
    q->ParamByName(QStringLiteral("ID"))->SetAsFloat(distribuicao);
    q->Open();
    if (q->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) return;
    ui::MessageDlg(QStringLiteral("A distribuição de código ") + QString::number(qint64(distribuicao)) +
                       QStringLiteral(" não possue itens. Verifique."),
                   ui::mtInformation, {ui::mbOK});
    ui::Control* foco = Edit_Distribuicao->Visible() ? static_cast<ui::Control*>(Edit_Distribuicao) : Edit_Cliente;
    if (foco->CanFocus()) foco->SetFocus();
    // Reloads the screen before Abort, since Abort skips whatever the calling handler has left to
    // do.
    b_executaClick(*b_executa);
    rtl::Abort();
}

void TF_DistribuicaoZizevidi::b_desfazClick(ui::Component&) {
    const double numero = Distribuicao();
    if (ui::MessageDlg(QStringLiteral("Deseja desfazer a Distribuição ") + QString::number(qint64(numero)) +
                           QStringLiteral(" ?"),
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Items are deleted before their header, so no item is left pointing to a missing one, and
    // both deletions are committed together by the block.
    auto q = Consulta(QStringLiteral(
        "BEGIN\n"
        "  DELETE FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM WHERE ID_DISTRIBUICAO_ZIZEVIDI = :ID;\n"
        "  DELETE FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI WHERE ID_DISTRIBUICAO_ZIZEVIDI = :ID;\n"
        "  COMMIT;\n"
        "END;"));
    q->ParamByName(QStringLiteral("ID"))->SetAsFloat(numero);
    q->ExecSQL();
    // The number has to be zero before the reload; b_executaClick would otherwise ask for the
    // distribution just deleted. The customer stays in its field, so the products given back
    // appear as open again.
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    distribuicao_atual = 0;
    b_executaClick(*b_executa);
}

// Recomputes the open products and asks for confirmation if any remain; any answer but yes keeps
// the screen open. The clean-up of empty distributions runs only once leaving is settled, before
// the base handler takes over.
void TF_DistribuicaoZizevidi::B_SairClick(ui::Component& sender) {
    Atualiza();
    if (!Q_Produto.IsEmpty() &&
        ui::MessageDlg(QStringLiteral("Não foram distribuídos todos os itens deste Pedido. Deseja sair? "),
                       ui::mtInformation, ui::mbYesNo) != ui::mrYes) {
        if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
        return;
    }
    ValidaItensDistribuicao(-1);
    TF_Single_Form::B_SairClick(sender);
}

// Decides what happens to a header still pending. In edit, with condition key 3 in the row and 5
// as the last one entered, it is saved through Grava; with equal keys, or in insert, the pending
// change is dropped. In any other state there is nothing to do.
void TF_DistribuicaoZizevidi::FormClose(ui::Component&, ui::TCloseAction&) {
    const auto estado = Q_Distribuicao.State();
    if (estado == data::dsEdit &&
        Q_Distribuicao.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsFloat() != condicao_validada)
        Grava();
    else if (estado == data::dsEdit || estado == data::dsInsert)
        Cancela();
}

// Wraps the list of open products and picks one, measured against the quantity as ordered. With 10
// ordered and 4 distributed it gives 6. Rows with zero left are not in the list, so a fully
// distributed product gives -1, the same as one that is not in the order; callers should not
// expect 0.
double TF_DistribuicaoZizevidi::QuantidadeAberta(double produto) const {
    auto q = Consulta(QStringLiteral("SELECT QUANTIDADE FROM (") + SqlProdutosDistribuir(true) +
                      QStringLiteral(") Z WHERE SEQUENCIAL_PRODUTO = :PRODUTO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(Pedido());
    q->ParamByName(QStringLiteral("PRODUTO"))->SetAsFloat(produto);
    q->Open();
    return q->IsEmpty() ? -1 : Numero(*q, "QUANTIDADE");
}
