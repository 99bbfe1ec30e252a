/*
 * Runs the screen that distributes an order by weight: it swaps the base screen's product list for
 * one with weights and averages, and adds a species field and a choice of average. Leaving the
 * customer checks it, then loads its distribution of the order or prepares a new one; Adiciona
 * saves the header, opens the item dialog and refreshes the list. The dialog calls back to
 * PesoItem for the weight. Whether the distribution number is visible is state, not just looks:
 * Grava uses the number while it shows and creates a new header while it is hidden.
 */
#include "sales/invoicing/U_DistribuicaoZizevidiPeso.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_DistribuicaoZizevidiDetalhePeso.h"
#include "sales/invoicing/U_Gera_Nota_Saida.h"

TF_DistribuicaoZizevidiPeso* F_DistribuicaoZizevidiPeso = nullptr;

namespace {

// The caller owns the query, sets its parameters and opens it; it closes with the unique_ptr, also
// when Abort leaves the handler.
std::unique_ptr<data::Query> Consulta(const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base());
    q->SQL().SetText(sql);
    return q;
}

// An empty field reads as 0, which this screen treats as nothing chosen. Other text must be a
// number, or the conversion fails with an exception.
double Codigo(const ui::Edit* edit) {
    const QString texto = edit->Text().trimmed();
    return texto.isEmpty() ? 0 : rtl::StrToFloat(texto);
}

// A divisor whose whole part is 0 counts as 1.
QString Divisor(const QString& coluna) {
    // This keeps the averages from dividing by zero and from swelling on fractions: 0 and 0.4 both
    // divide by 1, while 12.5 stays 12.5.
    return QStringLiteral("CASE WHEN TRUNC(%1) = 0 THEN 1 ELSE %1 END").arg(coluna);
}

}  // namespace

// One row per product of the order, with what is still open in quantity and weight. The flag picks
// which quantity the open one starts from, ordered or to invoice; the shipped average divides by
// the quantity to invoice in both cases. A composition stays listed as itself, but with
// ROMANEIO_COMPOSICAO = 1 its weight is summed from the lots of its child products. Products whose
// open quantity is 0 drop out, so a lookup in this list can fail for a product that is fully
// distributed.
QString SqlProdutosDistribuirPeso(bool quantidadePedida) {
    // Example: 10 to invoice with lots weighing 200, of which distributions hold 4 weighing 84.
    // QUANTIDADE is 6 and PESO_A_DISTRIBUIR 116, so PESO_MEDIO_DISTRIBUIR is 116 / 6 = 19.33,
    // while PESO_MEDIO_EMBARCADO stays 200 / 10 = 20. The NVL calls turn missing sums into 0;
    // without them a product not yet distributed would get a null open quantity and the final
    // filter would drop it.
    return QStringLiteral(
               "SELECT Y.*, Y.PESO_A_DISTRIBUIR / %2 PESO_MEDIO_DISTRIBUIR,\n"
               "       Y.PESO_DISTRIBUICAO / %3 PESO_MEDIO_EMBARCADO\n"
               "  FROM (\n"
               "SELECT X.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA UNID_MEDIDA,\n"
               "       P.PESO_BRUTO PESO_MEDIO_PRODUTO, MAX(X.VALOR_UNITARIO) VALOR_UNITARIO,\n"
               "       SUM(X.QUANTIDADE_FATURAR) QUANTIDADE_FATURAR,\n"
               "       SUM(X.QUANTIDADE) - NVL((SELECT SUM(DI.QUANTIDADE) FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM DI\n"
               "                  JOIN VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D ON D.ID_DISTRIBUICAO_ZIZEVIDI = DI.ID_DISTRIBUICAO_ZIZEVIDI\n"
               "                 WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
               "                   AND DI.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO), 0) QUANTIDADE,\n"
               "       SUM(X.PESO_CAIXAS) PESO_DISTRIBUICAO,\n"
               "       SUM(X.PESO_CAIXAS) - NVL((SELECT SUM(DI.PESO_ZIZEVIDI) FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM DI\n"
               "                  JOIN VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D ON D.ID_DISTRIBUICAO_ZIZEVIDI = DI.ID_DISTRIBUICAO_ZIZEVIDI\n"
               "                 WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
               "                   AND DI.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO), 0) PESO_A_DISTRIBUIR\n"
               "  FROM (SELECT I.SEQUENCIAL_PRODUTO, NVL(I.%1, 0) QUANTIDADE, NVL(I.QUANTIDADE_FATURAR, 0) QUANTIDADE_FATURAR,\n"
               "               I.VALOR_UNITARIO,\n"
               "               NVL((SELECT SUM(L.PESO) FROM VELDA_VEN.ITEM_PEDIDO_LOTE L\n"
               "                     WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
               "                       AND ((NVL(PI.ROMANEIO_COMPOSICAO, 0) = 1 AND L.SEQUENCIAL_PRODUTO IN\n"
               "                             (SELECT C.SEQUENCIAL_PRODUTO_FILHO FROM VELDA_VEN.COMPOSICAO C\n"
               "                               WHERE C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO))\n"
               "                         OR (NVL(PI.ROMANEIO_COMPOSICAO, 0) <> 1 AND L.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO))), 0)\n"
               "                 PESO_CAIXAS\n"
               "          FROM VELDA_VEN.ITEM_PEDIDO I\n"
               "          JOIN VELDA_VEN.PRODUTO PI ON PI.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "         WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) X\n"
               "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO\n"
               " GROUP BY X.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA, P.PESO_BRUTO) Y\n"
               " WHERE Y.QUANTIDADE <> 0\n"
               " ORDER BY Y.CODIGO_PRODUTO")
        .arg(quantidadePedida ? QStringLiteral("QUANTIDADE") : QStringLiteral("QUANTIDADE_FATURAR"),
             Divisor(QStringLiteral("Y.QUANTIDADE")), Divisor(QStringLiteral("Y.QUANTIDADE_FATURAR")));
}

TF_DistribuicaoZizevidiPeso::TF_DistribuicaoZizevidiPeso(ui::Component* owner)
    : TF_DistribuicaoZizevidi(owner, QStringLiteral("F_DistribuicaoZizevidiPeso")) {
    F_DistribuicaoZizevidiPeso = this;
    SetClientWidth(940);

    // The grid lists quantities to invoice, while the item dialog is built on the ordered ones
    // (true).
    Q_Produto.SQL().SetText(SqlProdutosDistribuirPeso(false));
    // The formats are set after each opening, on the fields of the rows just read. The names must
    // match the columns of SqlProdutosDistribuirPeso.
    Q_Produto.AfterOpen = [](data::Dataset& d) {
        for (const char* campo : {"PESO_A_DISTRIBUIR", "PESO_MEDIO_PRODUTO", "PESO_MEDIO_EMBARCADO", "PESO_MEDIO_DISTRIBUIR"})
            d.FieldByName(QLatin1String(campo))->SetDisplayFormat(QStringLiteral("#,##0.00"));
        d.FieldByName(QStringLiteral("QUANTIDADE"))->SetDisplayFormat(QStringLiteral("0.##"));
        d.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
    };
    Q_ItemDistribuicao.AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("QUANTIDADE"))->SetDisplayFormat(QStringLiteral("0.##"));
        d.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
        d.FieldByName(QStringLiteral("PESO_ZIZEVIDI"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
    };
    // This check runs before a header row is posted, whichever path posts it.
    Q_Distribuicao.BeforePost = [this](data::Dataset& d) { Q_DistribuicaoBeforePost(d); };

    // The order row names no agent here.
    Label6->SetVisible(false);
    DBText3->SetVisible(false);

    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    GroupBox1->SetWidth(940);
    GroupBox2->SetWidth(940);
    // The base screen's columns are dropped and the whole set is built again for the weight query;
    // the item grid below just gains one more column at its end.
    DBGrid1->Columns.Clear();
    for (const Coluna& c : {Coluna{"CODIGO_PRODUTO", "Código", 70}, Coluna{"DESCRICAO", "Produto", 250},
                            Coluna{"UNID_MEDIDA", "Unidade", 55}, Coluna{"QUANTIDADE", "Quantidade", 80},
                            Coluna{"VALOR_UNITARIO", "Vlr Unit", 80}, Coluna{"PESO_A_DISTRIBUIR", "Peso a Distribuir", 100},
                            Coluna{"PESO_MEDIO_PRODUTO", "Média Peso: Produto", 100},
                            Coluna{"PESO_MEDIO_EMBARCADO", "Embarcado", 80},
                            Coluna{"PESO_MEDIO_DISTRIBUIR", "Distribuído", 80}}) {
        auto* col = DBGrid1->Columns.Add();
        col->FieldName = QString::fromLatin1(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
    auto* peso = DBGrid2->Columns.Add();
    peso->FieldName = QStringLiteral("PESO_ZIZEVIDI");
    peso->Title.Caption = QStringLiteral("Peso");
    peso->Width = 90;

    Label7 = new ui::Label(this, QStringLiteral("Label7"), this);
    Label7->SetCaption(QStringLiteral("Espécie"));
    Label7->SetBounds(440, 124, 110, 15);
    Edit_Especie = new ui::Edit(this, QStringLiteral("Edit_Especie"), this);
    Edit_Especie->SetBounds(440, 140, 80, 21);
    // 0 stands for no species, as in Especie and the header check.
    Edit_Especie->SetText(QStringLiteral("0"));
    B_especie = new ui::SpeedButton(this, QStringLiteral("B_especie"), this);
    B_especie->SetCaption(QStringLiteral("..."));
    B_especie->SetBounds(522, 140, 22, 21);
    B_especie->OnClick = [this](ui::Component& s) { B_especieClick(s); };
    Label_especie = new ui::Label(this, QStringLiteral("Label_especie"), this);
    Label_especie->SetBounds(548, 143, 250, 15);
    Edit_Especie->OnExit = [this](ui::Component& s) { Edit_EspecieExit(s); };
    // Enter moves on to Adiciona only while the distribution number is hidden. The key does not
    // make the focus leave the field, so the exit handler is called first to bring the description
    // up to date.
    Edit_Especie->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        if (key == ui::VK_F3 && B_especie->Enabled()) {
            key = 0;
            B_especie->Click();
        } else if (key == ui::VK_RETURN && shift == 0 && !Edit_Distribuicao->Visible()) {
            key = 0;
            Edit_EspecieExit(*Edit_Especie);
            b_adiciona->Click();
        }
    };

    cxRadioGroup1 = new ui::RadioGroup(this, QStringLiteral("cxRadioGroup1"), this);
    cxRadioGroup1->SetCaption(QStringLiteral("Distribuição por peso:"));
    // The order of these entries is fixed by the switch in PesoItem, which goes by their index: 0
    // product, 1 shipped, 2 still to distribute.
    cxRadioGroup1->SetItems({QStringLiteral("Peso Médio Produto"), QStringLiteral("Peso Médio Embarcado"),
                             QStringLiteral("Peso Médio Distribuído")});
    cxRadioGroup1->SetItemIndex(0);
    cxRadioGroup1->SetHint(QStringLiteral(
        "Peso médio produto = Peso médio no cadastro do produto - Peso médio embarcado = Peso total do produto / "
        "quantidade - Peso Médio Distribuído = Peso que falta distribuir do romaneio / pela quantidade restante"));
    cxRadioGroup1->SetBounds(600, 40, 330, 90);

    // The dialog is held in the base screen's F_Detalhe, and its virtual handlers make the weight
    // behaviour apply. It binds to DS_ItemDistribuicao of this screen when built.
    F_Detalhe = new TF_DistribuicaoZizevidiDetalhePeso(this);
}

TF_DistribuicaoZizevidiPeso::~TF_DistribuicaoZizevidiPeso() {
    // If another instance has registered itself since, its pointer is left alone.
    if (F_DistribuicaoZizevidiPeso == this) F_DistribuicaoZizevidiPeso = nullptr;
}

double TF_DistribuicaoZizevidiPeso::Especie() const {
    return Codigo(Edit_Especie);
}

// The edit's visibility is read by Grava and by Enter in the species field, so calling this
// changes what the next save does as well as what is seen.
void TF_DistribuicaoZizevidiPeso::MostraNumero(bool visivel) {
    Edit_Distribuicao->SetVisible(visivel);
    Label3->SetVisible(visivel);
    b_distribuicao->SetVisible(visivel);
}

void TF_DistribuicaoZizevidiPeso::FormShow(ui::Component& sender) {
    TF_DistribuicaoZizevidi::FormShow(sender);
    Label_especie->SetCaption(QString());
    // No customer is loaded yet, so the number starts hidden and a save would make a new header.
    MostraNumero(false);
}

// Accepts the customer, then either loads its distribution of this order or clears the way for a
// new one. Both paths end in b_executaClick. A refused customer aborts before any distribution is
// looked up.
void TF_DistribuicaoZizevidiPeso::Edit_ClienteExit(ui::Component&) {
    // The number of the customer shown before must not carry over to this one.
    Edit_Distribuicao->SetText(QStringLiteral("0"));
    const double cliente = Cliente();
    // Customers of every representative of the order's customer, not blocked; 0 matches none.
    auto q = Consulta(QStringLiteral("SELECT C.RAZAO_SOCIAL FROM VELDA_FIN.CLIENTE C\n"
                                     " WHERE C.CODIGO_CLIENTE = :CLIENTE\n"
                                     "   AND EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE_REPRESENTANTE CR\n"
                                     "                 JOIN VELDA_FIN.CLIENTE_REPRESENTANTE CO ON CO.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE\n"
                                     "                WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND CO.CODIGO_CLIENTE = :CLIENTE_PEDIDO)\n"
                                     "   AND NOT ") +
                      CondicaoClienteBloqueado(QStringLiteral("C.CODIGO_CLIENTE")));
    q->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cliente);
    // Without an open order row the parameter is 0, so no representative is shared and the
    // customer is refused.
    q->ParamByName(QStringLiteral("CLIENTE_PEDIDO"))
        ->SetAsFloat(Q_Pedido.Active() && !Q_Pedido.IsEmpty() ? Q_Pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat() : 0);
    q->Open();
    // One message covers each reason for an empty result: an unknown code, a customer of no shared
    // representative, or a blocked one.
    if (q->IsEmpty()) {
        ui::ShowMessage(QStringLiteral("Cliente bloqueado!"));
        if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
        rtl::Abort();
    }
    Label_Cliente->SetCaption(q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    Atualiza();
    auto d = DistribuicaoCliente(cliente, Pedido());
    if (!d->IsEmpty()) {
        // The customer's distribution of this order, loaded in place.
        if (!d->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->IsNull()) {
            // A header without a payment condition skips this and leaves the condition fields as
            // they stand.
            Edit_Condicao->SetText(d->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->AsString());
            Label_Condicao->SetCaption(d->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
            condicao_validada = d->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsFloat();
        }
        distribuicao_atual = d->FieldByName(QStringLiteral("ID_DISTRIBUICAO_ZIZEVIDI"))->AsFloat();
        // Going through an integer writes the key in full; QString::number on a double keeps six
        // significant digits, so 1234567 would read 1.23457e+06.
        Edit_Distribuicao->SetText(QString::number(qint64(distribuicao_atual)));
        // From here on the number is visible, so Grava saves to this header instead of creating
        // one.
        MostraNumero(true);
        b_desfaz->SetEnabled(true);
        b_executaClick(*b_executa);
        return;
    }
    // Key 0 opens the header and its items with no distribution chosen.
    AbreDistribuicao(0, cliente, Pedido());
    AbreItensDistribuicao(0);
    Label_Condicao->SetCaption(QString());
    // Hiding the number makes the next Grava create a header for this customer.
    MostraNumero(false);
    b_executaClick(*b_executa);
}

// The typed code is first turned into the condition's key, and the key is then checked against
// what the customer's situation allows; the description comes from that second step.
void TF_DistribuicaoZizevidiPeso::Edit_CondicaoExit(ui::Component&) {
    const QString codigo = Edit_Condicao->Text().trimmed();
    // 0 means no condition was given; the last key and its description stay.
    if (codigo == QLatin1String("0")) return;
    condicao_validada = ChaveCondicao(codigo);
    const QVariant descricao = CondicaoPermitida(condicao_validada);
    if (!descricao.isValid()) {
        ui::ShowMessage(QStringLiteral("Condição de Pagamento inexistente ou não permitida para este cliente ! "));
        return;
    }
    Label_Condicao->SetCaption(descricao.toString());
}

// Leaving the number loads nothing, it just makes undoing possible; the loading is left to
// b_executaClick. With 0 the button keeps its state.
void TF_DistribuicaoZizevidiPeso::Edit_DistribuicaoExit(ui::Component&) {
    if (Distribuicao() != 0) b_desfaz->SetEnabled(true);
}

// The empty override switches off the base behaviour, in which Enter loads the distribution and
// goes on to Adiciona.
void TF_DistribuicaoZizevidiPeso::Edit_DistribuicaoEnter(ui::Component&) {
    // F3 only.
}

// This is for display and refuses nothing; the species is checked when the header is posted, in
// Q_DistribuicaoBeforePost.
void TF_DistribuicaoZizevidiPeso::Edit_EspecieExit(ui::Component&) {
    if (Especie() == 0) return;
    Label_especie->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                              QStringLiteral("ID_ESPECIE_COBRANCA"), Especie())
                                  .toString());
}

void TF_DistribuicaoZizevidiPeso::B_especieClick(ui::Component&) {
    if (Edit_Especie->CanFocus()) Edit_Especie->SetFocus();
    QVariant codigo;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" "
                                           "FROM VELDA_FIN.ESPECIE_COBRANCA ORDER BY 1"),
                            {}, 1, codigo, pgWordSearch, 1, 2);
    // When nothing is chosen, the species already entered stays.
    if (!codigo.isValid() || codigo.isNull()) return;
    Edit_Especie->SetText(codigo.toString());
    Edit_EspecieExit(*Edit_Especie);
}

void TF_DistribuicaoZizevidiPeso::b_clienteClick(ui::Component&) {
    if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
    QVariant codigo;
    // The representative and blocking conditions repeat those of Edit_ClienteExit, so a customer
    // picked here passes that check; change both together. DISTINCT is needed because a customer
    // sharing two representatives with the order's customer would otherwise appear twice.
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
                       "E.CPF_CNPJ \"CNPJ\" FROM VELDA_VEN.V_ENTIDADE E JOIN VELDA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE "
                       "JOIN VELDA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
                       "WHERE CR.CODIGO_REPRESENTANTE IN (SELECT CO.CODIGO_REPRESENTANTE FROM VELDA_FIN.CLIENTE_REPRESENTANTE CO "
                       "WHERE CO.CODIGO_CLIENTE = :CODIGO_CLIENTE) AND NOT ") +
            CondicaoClienteBloqueado(QStringLiteral("C.CODIGO_CLIENTE")) + QStringLiteral(" ORDER BY 2"),
        {{QStringLiteral("CODIGO_CLIENTE"),
          Q_Pedido.Active() && !Q_Pedido.IsEmpty() ? Q_Pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat() : 0}},
        1, codigo, pgWordSearch, 1, 2);
    if (!codigo.isValid() || codigo.isNull()) return;
    Edit_Cliente->SetText(codigo.toString());
    // The choice is handled like a typed code, so the customer's distribution is loaded at once.
    Edit_ClienteExit(*Edit_Cliente);
}

void TF_DistribuicaoZizevidiPeso::b_CondicaoClick(ui::Component&) {
    // No customer needed here.
    PesquisaCondicao();
}

// Lists the distributions of this order and customer only. The left join keeps a distribution in
// the list even when its customer has no row to give a name.
void TF_DistribuicaoZizevidiPeso::b_distribuicaoClick(ui::Component&) {
    QVariant numero;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT D.ID_DISTRIBUICAO_ZIZEVIDI \"Código Distribuição\", D.CODIGO_CLIENTE \"Código_Cliente\", "
                       "CL.RAZAO_SOCIAL \"Razão Social\" FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D "
                       "LEFT JOIN VELDA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = D.CODIGO_CLIENTE "
                       "WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND D.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY 1"),
        {{QStringLiteral("SEQUENCIAL_PEDIDO"), Pedido()}, {QStringLiteral("CODIGO_CLIENTE"), Cliente()}}, 1, numero,
        pgWordSearch, 1, 3);
    if (!numero.isValid() || numero.isNull()) return;
    Edit_Distribuicao->SetText(numero.toString());
    // Choosing a number fills the field and enables undo; it does not load the distribution.
    Edit_DistribuicaoExit(*Edit_Distribuicao);
}

void TF_DistribuicaoZizevidiPeso::b_executaClick(ui::Component& sender) {
    // The check comes first because the base handler is reached only with a customer. It returns
    // without aborting, so a caller would carry on; Grava has its own check that aborts.
    if (Cliente() == 0) {
        ui::ShowMessage(QStringLiteral("Informe um Cliente !"));
        if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
        return;
    }
    TF_DistribuicaoZizevidi::b_executaClick(sender);
}

void TF_DistribuicaoZizevidiPeso::Grava() {
    // A header needs its customer (the invoicing's notes are made per customer).
    const double cliente = Cliente(), pedido = Pedido();
    if (cliente == 0) {
        ui::ShowMessage(QStringLiteral("Informe um Cliente !"));
        if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
        // Abort also stops the caller, so b_adicionaClick never opens an item for a header that
        // was not saved.
        rtl::Abort();
    }
    // The number stands for a header only while it is shown; anything else is a new header.
    GravaCabecalho(cliente, pedido, Edit_Distribuicao->Visible() ? Distribuicao() : 0, false);
}

void TF_DistribuicaoZizevidiPeso::PreencheDistribuicao(double cliente) {
    TF_DistribuicaoZizevidi::PreencheDistribuicao(cliente);
    // Set after the base has filled the row; a species of 0 leaves the column as the base left it.
    if (Especie() != 0) Q_Distribuicao.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetAsFloat(Especie());
}

void TF_DistribuicaoZizevidiPeso::Q_DistribuicaoBeforePost(data::Dataset& d) {
    data::Field* especie = d.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"));
    // A header may go without a species; there is nothing to check then.
    if (especie->IsNull() || especie->AsFloat() == 0) return;
    // A species of account ("CO") must have its current account per species.
    auto q = Consulta(QStringLiteral(
        "SELECT COUNT(*) QTDE FROM VELDA_FIN.ESPECIE_COBRANCA E\n"
        " WHERE E.ID_ESPECIE_COBRANCA = :ESPECIE\n"
        "   AND (NVL(E.TIPO, ' ') <> 'CO' OR EXISTS (SELECT 1 FROM VELDA_FIN.CONTA_CORRENTE_ESPECIE CE\n"
        "                                             WHERE CE.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA))"));
    q->ParamByName(QStringLiteral("ESPECIE"))->SetAsFloat(especie->AsFloat());
    q->Open();
    if (q->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) return;
    ui::ShowMessage(QStringLiteral(
        "Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! Verifique! "));
    if (Edit_Especie->CanFocus()) Edit_Especie->SetFocus();
    // Leaving by Abort keeps the row from being posted.
    rtl::Abort();
}

// The order of steps matters. The header is saved first because the items are opened by its key,
// read from distribuicao_atual after Grava; the previous quantity is set to 0 so that the dialog
// takes the item as new. The product list is read again once the dialog call returns, and the
// check for a distribution without items comes last, when the user has had the chance to add one.
void TF_DistribuicaoZizevidiPeso::b_adicionaClick(ui::Component&) {
    Grava();
    quantidade_anterior = 0;
    AbreItensDistribuicao(distribuicao_atual);
    F_Detalhe->NovoRegistro(&Q_ItemDistribuicao);
    Atualiza();
    Edit_Distribuicao->SetText(QString::number(qint64(distribuicao_atual)));
    if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
    ValidaItensDistribuicao(distribuicao_atual);
}

void TF_DistribuicaoZizevidiPeso::Q_ItemDistribuicaoAfterInsert(data::Dataset& d) {
    TF_DistribuicaoZizevidi::Q_ItemDistribuicaoAfterInsert(d);
    // The weight starts at 0 instead of null, and stays so until it is typed or PesoItem gives
    // one.
    d.FieldByName(QStringLiteral("PESO_ZIZEVIDI"))->SetAsFloat(0);
}

// The override replaces the base check, so on this screen the quantity is held to its limit by the
// dialog's DBEdit2Exit.
void TF_DistribuicaoZizevidiPeso::Q_ItemDistribuicaoBeforePost(data::Dataset&) {
    // No quantity check by weight.
}

// Suggests the weight of a quantity as quantity times the chosen average. An invalid result means
// there is no suggestion, and the dialog then keeps the weight it has; callers must test it before
// converting. The first item of a product on the order gets no suggestion, because nothing with
// weight has been saved for it yet.
QVariant TF_DistribuicaoZizevidiPeso::PesoItem(double produto, const QString& codigo, double quantidade) {
    // 1.-2. The product's items on the order's distributions, with their weight.
    auto q = Consulta(QStringLiteral(
        "SELECT COUNT(*) QTDE, SUM(DI.PESO_ZIZEVIDI) PESO FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM DI\n"
        "  JOIN VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D ON D.ID_DISTRIBUICAO_ZIZEVIDI = DI.ID_DISTRIBUICAO_ZIZEVIDI\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = DI.SEQUENCIAL_PRODUTO\n"
        " WHERE D.SEQUENCIAL_PEDIDO = :PEDIDO AND P.CODIGO_PRODUTO = :CODIGO"));
    q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(Pedido());
    q->ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo.trimmed());
    q->Open();
    // SUM over no rows is null, so the count is tested first; saved items that add up to no weight
    // count like no items.
    if (q->FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0 || q->FieldByName(QStringLiteral("PESO"))->AsFloat() <= 0)
        return QVariant();
    // The averages come from the screen's own list, which is loaded here if it is not open yet.
    if (!Q_Produto.Active()) Atualiza();
    // The list leaves out products with nothing open, so a fully distributed product gets no
    // suggestion. Finding the row also moves the list to it.
    if (!Q_Produto.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), produto)) return QVariant();
    switch (cxRadioGroup1->ItemIndex()) {
        case 1:
            return quantidade * Q_Produto.FieldByName(QStringLiteral("PESO_MEDIO_EMBARCADO"))->AsFloat();
        // A quantity below 1 counts as 1, in line with the divisor of this average. With 0.5 open
        // and 18 of weight left, the average is 18 / 1 = 18, and distributing the 0.5 takes the
        // whole 18 instead of 9.
        case 2:
            return (quantidade < 1 ? 1 : quantidade) * Q_Produto.FieldByName(QStringLiteral("PESO_MEDIO_DISTRIBUIR"))->AsFloat();
        // The product's registered weight serves for index 0 and also when no entry is selected: 6
        // units at 19.5 give 117.
        default:
            return quantidade * Q_Produto.FieldByName(QStringLiteral("PESO_MEDIO_PRODUTO"))->AsFloat();
    }
}
