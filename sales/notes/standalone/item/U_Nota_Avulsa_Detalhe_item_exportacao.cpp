/*
 * Builds the window that ties an item of a typed note to the incoming notes whose goods it
 * exports, and checks each tie. A layout function creates the bound edits, and the constructor
 * keeps its controls and wires the events. The search button lists incoming notes with a balance
 * left and writes the chosen key to the tie; leaving the key field then looks the note up and
 * either copies its data or refuses it. Both queries get the quantity already exported from one
 * shared SQL fragment.
 */
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_item_exportacao.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

namespace exportacao {

// Lays out the same form for two kinds of tie: entrada picks the columns and captions of an
// incoming note with its supplier, otherwise those of an outgoing note with its customer. vinculos
// must supply the columns of the chosen kind.
Campos MontaCampos(TF_DetailGrid5& tela, data::DataSource* vinculos, bool entrada) {
    tela.SetCaption(QStringLiteral("Detalhes Serviços Exportação"));
    tela.SetClientWidth(520);
    tela.SetClientHeight(250);
    // Shared by reference with the lambda below, which moves it down 28 per row. The seven rows
    // start at 48, 76 and so on to 216, and the last ends at 237, inside the height of 250; an
    // eighth would not fit.
    int y = 48;
    auto edit = [&](const QString& nome, const QString& legenda, const QString& coluna, int largura, bool somenteLeitura) {
        auto* l = new ui::Label(&tela, QStringLiteral("lbl") + nome, &tela);
        l->SetCaption(legenda);
        l->SetBounds(8, y + 3, 150, 15);
        auto* e = new ui::DBEdit(&tela, nome, &tela);
        e->SetBounds(160, y, largura, 21);
        e->Bind(vinculos, coluna);
        // Read-only edits show data copied from the note found, so tabbing skips them.
        if (somenteLeitura) {
            e->SetReadOnly(true);
            e->SetTabStop(false);
        }
        y += 28;
        return e;
    };
    Campos c{};
    c.numeroRE = edit(QStringLiteral("DBE_NumeroRE"), QStringLiteral("Número R.E."), QStringLiteral("NUMERO_RE"), 160, false);
    c.chave = edit(QStringLiteral("DBE_ChaveNota"), entrada ? QStringLiteral("Chave Nota de Entrada") : QStringLiteral("Chave Nota de Saída"),
                   entrada ? QStringLiteral("SEQUENCIAL_NOTA_ENTRADA") : QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 90, false);
    c.pesquisa = new ui::SpeedButton(&tela, QStringLiteral("SB_ChaveNota"), &tela);
    c.pesquisa->SetCaption(QStringLiteral("..."));
    // y already points at the next row, so 28 is taken off to sit beside the key: after two rows y
    // is 104 and the button goes to 76. The key edit ends at 160 + 90 = 250, hence 252.
    c.pesquisa->SetBounds(252, y - 28, 22, 21);
    c.quantidade = edit(QStringLiteral("DBE_Quantidade_Exportada"), QStringLiteral("Quantidade Exportada"),
                        QStringLiteral("QUANTIDADE_EXPORTADA"), 90, false);
    c.nota = edit(QStringLiteral("DBE_Nota"), QStringLiteral("Nota"), entrada ? QStringLiteral("NOTA_ENTRADA") : QStringLiteral("NOTA_SAIDA"),
                  90, true);
    c.serie = edit(QStringLiteral("DBE_Serie"), QStringLiteral("Série"), QStringLiteral("SERIE"), 50, true);
    c.data = edit(QStringLiteral("DBE_Data"), entrada ? QStringLiteral("Data de Entrada") : QStringLiteral("Data Emissão"),
                  entrada ? QStringLiteral("DATA_ENTRADA") : QStringLiteral("DATA_EMISSAO"), 90, true);
    c.parte = edit(entrada ? QStringLiteral("DBE_Fornecedor") : QStringLiteral("DBE_Cliente"),
                   entrada ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"),
                   entrada ? QStringLiteral("FORNECEDOR") : QStringLiteral("CLIENTE"), 340, true);
    // The button pointer is captured by value because c is a local that is returned; a reference
    // to it would dangle by the time a key is pressed. The click handler may be attached later, as
    // the constructor does.
    c.chave->OnKeyDown = [b = c.pesquisa](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3) b->Click();
    };
    tela.FirstTabField = c.numeroRE;
    return c;
}

}  // namespace exportacao

namespace {

// What an incoming note has already given to exports: through the ties of printed typed notes and of
// orders not cancelled; by material when one names the column to compare with.
QString Exportado(const QString& nota, const QString& material) {
    // material is pasted in as a column expression, not bound as a value, so it must name a column
    // visible in the outer query. Left empty, it drops both filters and the ties of all the note's
    // materials are counted.
    const QString porMaterial = material.isEmpty() ? QString() : QStringLiteral(" AND X.CODIGO_MATERIAL = ") + material;
    const QString porMaterialPedido = material.isEmpty() ? QString() : QStringLiteral(" AND E.CODIGO_MATERIAL = ") + material;
    // Returns two terms joined by a minus, meant to follow "quantity - " without parentheses. With
    // 100 bought, 30 on notes and 20 on orders, 100 - 30 - 20 leaves 50; in parentheses it would
    // be 100 - (30 - 20) = 90. SUM over no rows is null, which would make the whole balance null,
    // hence the outer NVLs. The NVL on the order's status keeps orders with a null status, which a
    // bare <> 'C' would drop.
    return QStringLiteral(
               "NVL((SELECT SUM(X.QUANTIDADE_EXPORTADA) FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO X\n"
               "       JOIN VELDA_MAT.ITEM_NOTA_SERVICO S ON S.SEQUENCIAL_ITEM_NOTA_SERVICO = X.SEQUENCIAL_ITEM_NOTA_SERVICO\n"
               "       JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
               "      WHERE X.SEQUENCIAL_NOTA_ENTRADA = %1 AND N.SITUACAO = 'I'%2), 0)\n"
               " - NVL((SELECT SUM(E.QUANTIDADE_EXPORTADA) FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO E\n"
               "       JOIN VELDA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO\n"
               "       JOIN VELDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
               "      WHERE E.SEQUENCIAL_NOTA_ENTRADA = %1 AND NVL(PE.SITUACAO, ' ') <> 'C'%3), 0)")
        .arg(nota, porMaterial, porMaterialPedido);
}

}  // namespace

// Uses the incoming-note layout. item is kept as a plain pointer and read at each search, so it
// must outlive this window.
TF_Nota_Avulsa_Detalhe_item_exportacao::TF_Nota_Avulsa_Detalhe_item_exportacao(TF_Nota_Avulsa_Detalhe_Item* item,
                                                                               data::DataSource* vinculos)
    : TF_DetailGrid5(item, QStringLiteral("F_Nota_Avulsa_Detalhe_item_exportacao")), item_(item) {
    const exportacao::Campos c = exportacao::MontaCampos(*this, vinculos, true);
    DBE_NumeroRE = c.numeroRE;
    DBE_ChaveNota = c.chave;
    SB_ChaveNota = c.pesquisa;
    DBE_Quantidade_Exportada = c.quantidade;
    DBE_Nota = c.nota;
    DBE_Serie = c.serie;
    DBE_Data = c.data;
    DBE_Fornecedor = c.parte;
    SB_ChaveNota->OnClick = [this](ui::Component&) { SB_ChaveNotaClick(); };
    DBE_ChaveNota->OnExit = [this](ui::Component&) { DBE_ChaveNotaExit(); };
    // Comes last, when the edits, the first tab field and the handlers are in place.
    Create();
}

// Lists the candidate notes and passes the choice to the exit check. The balance is computed in an
// inner query because a WHERE cannot use an alias of its own SELECT. TRUNC lets a code with
// decimals, such as 1501.02, count as 1501.
void TF_Nota_Avulsa_Detalhe_item_exportacao::SB_ChaveNotaClick() {
    if (DBE_ChaveNota->CanFocus()) DBE_ChaveNota->SetFocus();
    // Incoming notes of the item's product bought for export (CFOP 1501/2501) with a balance left, not
    // tied to this item yet; the order ties count for the product's material only.
    const QString sql =
        QStringLiteral(
            "SELECT * FROM (\n"
            "SELECT NE.SEQUENCIAL_NOTA_ENTRADA \"Código\", NE.DATA_ENTRADA \"Data Entrada\", NE.ESPECIE \"Espécie\",\n"
            "       NE.SERIE \"Série\", NE.NOTA_ENTRADA \"Documento\", NE.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL \"Fornecedor\",\n"
            "       IT.QUANTIDADE \"Quantidade Compra\", IT.UNIDADE_MEDIDA \"Unidade Medida\",\n"
            "       IT.QUANTIDADE - %1 \"Saldo\"\n"
            "  FROM VELDA_MAT.NOTA_ENTRADA NE\n"
            "  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL\n"
            "  JOIN VELDA_MAT.ITEM_ENTRADA IT ON IT.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
            "  JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
            "  JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = IT.CODIGO_MATERIAL\n"
            " WHERE TRUNC(IT.CODIGO_NATUREZA_OPERACAO) IN (1501, 2501)\n"
            "   AND P.CODIGO_PRODUTO = :produto\n"
            "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO V WHERE V.SEQUENCIAL_ITEM_NOTA_SERVICO = :item\n"
            "                      AND V.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
            "                      AND V.CODIGO_MATERIAL = P.CODIGO_MATERIAL))\n"
            " WHERE \"Saldo\" > 0\n"
            " ORDER BY \"Data Entrada\" DESC")
            .arg(Exportado(QStringLiteral("NE.SEQUENCIAL_NOTA_ENTRADA"), QStringLiteral("P.CODIGO_MATERIAL")));
    QVariant chave;
    // The product is the code shown on the item screen, trimmed. For an item that has no key yet,
    // :item is null, the NOT EXISTS comparison matches nothing and no note is left out.
    F_PesquisaGlobal5->Open(sql,
                            {{QStringLiteral("produto"), item_->DBE_Codigo->Text().trimmed()},
                             {QStringLiteral("item"), item_->Campo("SEQUENCIAL_ITEM_NOTA_SERVICO")->Value()}},
                            1, chave, QString(), pgSingle, 1, 1);
    if (!chave.isValid() || chave.isNull()) return;
    // A tie being inserted or edited stays in that state; Edit is called only from another state,
    // as the field could not be written otherwise.
    if (MainTable->State() != data::dsInsert && MainTable->State() != data::dsEdit) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(chave);
    // Setting the field by code does not fire the edit's exit event, so the check and the copying
    // are called directly.
    DBE_ChaveNotaExit();
}

// Looks up the note for the key. It is accepted when at least one of its items has a quantity
// above all that the note has already given to exports, whatever the material. The supplier is
// joined with LEFT JOIN, so a missing one does not make the note look nonexistent.
void TF_Nota_Avulsa_Detalhe_item_exportacao::DBE_ChaveNotaExit() {
    data::Field* chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"));
    // An empty key is allowed, so the field can be left without choosing a note; the other fields
    // stay as they are.
    if (chave->AsString().isEmpty()) return;
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral(
                         "SELECT NE.NOTA_ENTRADA, NE.DATA_ENTRADA, NE.SERIE, NE.CODIGO_FORNECEDOR || '-' || F.RAZAO_SOCIAL FORNECEDOR\n"
                         "  FROM VELDA_MAT.NOTA_ENTRADA NE LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
                         " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
                         "   AND EXISTS (SELECT 1 FROM VELDA_MAT.ITEM_ENTRADA IT WHERE IT.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA\n"
                         "                  AND IT.QUANTIDADE - %1 > 0)")
                         .arg(Exportado(QStringLiteral("NE.SEQUENCIAL_NOTA_ENTRADA"), QString())));
    Q->ParamByName(QStringLiteral("nota"))->SetValue(chave->Value());
    Q->Open();
    // No row means either an unknown key or no balance left, so one message covers both.
    if (Q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por "
                                      "favor verifique!"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        if (DBE_ChaveNota->CanFocus()) DBE_ChaveNota->SetFocus();
        // Leaves by exception, so the copying below is not reached and the event does not complete
        // as a normal exit.
        rtl::Abort();
    }
    // The names serve both sides, so the aliases in the SELECT must match the fields of MainTable;
    // FORNECEDOR is the code and name joined with a hyphen.
    for (const char* c : {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"})
        MainTable->FieldByName(QLatin1String(c))->SetValue(Q->FieldByName(QLatin1String(c))->Value());
}
