/*
 * Lets the user tie the current row of the dialog's table to a remittance note, either by typing
 * the note's key or by picking it from a search. Both paths end in the same exit handler, which
 * looks the key up and copies the note's data into the row. The search list and the lookup build
 * on one shared query, so a typed key must meet the same conditions as a picked one. The key held
 * when the dialog opened is remembered and is accepted again without a lookup.
 */
#include "sales/notes/standalone/item/U_NotaAvulsaDetalheItemExportacaoRemessa.h"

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
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_item_exportacao.h"

namespace {

// The items of authorised remittance notes (CFOP of a batch-formation nature) not tied to any typed
// note item yet, with the batch balance of each item's material; one row per note item.
QString ItensRemessa(const QString& condicao) {
    // The condition lands right after the last comparison, so it must start with its own
    // whitespace and AND; an empty string leaves the query unrestricted. TRUNC drops decimals from
    // the CFOP, so 5504.1 would match nature 5504. NOT EXISTS works on the whole note: one tied
    // item takes all its items out. The LEFT JOIN keeps notes whose recipient has no entity row,
    // with a null CLIENTE.
    return QStringLiteral(
               "SELECT NS.SEQUENCIAL_NOTA_SAIDA CHAVE, NF.DATA_EMISSAO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,\n"
               "       EN.RAZAO_SOCIAL CLIENTE, IT.UNIDADE_MEDIDA,\n"
               "       VELDA_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(NS.SEQUENCIAL_NOTA_SAIDA, IT.CODIGO_MATERIAL, 0) SALDO\n"
               "  FROM VELDA_MAT.NOTA_SAIDA NS\n"
               "  JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND NF.SITUACAO = 'A'\n"
               "  JOIN VELDA_NFE.ITEM_NOTA IT ON IT.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
               "  LEFT JOIN VELDA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = NF.ID_ENTIDADE_DEST\n"
               " WHERE TRUNC(IT.CFOP) IN (SELECT N.CODIGO_NATUREZA_OPERACAO FROM VELDA_MAT.NATUREZA_OPERACAO N\n"
               "                           WHERE NVL(N.REMESSA_FORMACAO_LOTE, 0) = 1)\n"
               "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.ITEM_NOTA_EXPORTACAO X WHERE X.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)\n"
               "   AND VELDA_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(NS.SEQUENCIAL_NOTA_SAIDA, IT.CODIGO_MATERIAL, 0) > 0%1")
        .arg(condicao);
}

}  // namespace

// The handlers capture this and use the control pointers, so MontaCampos has to supply the
// controls before they are wired.
TF_NotaAvulsaDetalheItemExportacaoRemessa::TF_NotaAvulsaDetalheItemExportacaoRemessa(ui::Component* owner,
                                                                                     data::DataSource* vinculos)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotaAvulsaDetalheItemExportacaoRemessa")) {
    const exportacao::Campos c = exportacao::MontaCampos(*this, vinculos, false);
    DBE_NumeroRE = c.numeroRE;
    DBE_ChaveNota = c.chave;
    SB_ChaveNota = c.pesquisa;
    DBE_Quantidade_Exportada = c.quantidade;
    DBE_Nota = c.nota;
    DBE_Serie = c.serie;
    DBE_Data = c.data;
    DBE_Cliente = c.parte;
    SB_ChaveNota->OnClick = [this](ui::Component&) { SB_ChaveNotaClick(); };
    DBE_ChaveNota->OnExit = [this](ui::Component&) { DBE_ChaveNotaExit(); };
    Create();
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    // On a row without a note this is null, so the first key entered goes through the lookup.
    vOldSequencialNotaSaida = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
}

void TF_NotaAvulsaDetalheItemExportacaoRemessa::SB_ChaveNotaClick() {
    if (DBE_ChaveNota->CanFocus()) DBE_ChaveNota->SetFocus();
    // The inner query gives one row per item, so balances are summed per note and unit: items of
    // 30 and 20 in the same unit show as one line of 50, in different units as two lines.
    const QString sql = QStringLiteral(
                            "SELECT CHAVE \"Chave\", DATA_EMISSAO \"Data Emissão\", ESPECIE \"Espécie\", SERIE \"Série\",\n"
                            "       NUMERO_DOCUMENTO \"Documento\", CLIENTE \"Cliente\", SUM(SALDO) \"Qtde Lote\",\n"
                            "       UNIDADE_MEDIDA \"Unidade Medida\"\n"
                            "  FROM (%1)\n"
                            " GROUP BY CHAVE, DATA_EMISSAO, ESPECIE, SERIE, NUMERO_DOCUMENTO, CLIENTE, UNIDADE_MEDIDA\n"
                            " ORDER BY DATA_EMISSAO DESC")
                            .arg(ItensRemessa(QString()));
    QVariant chave;
    F_PesquisaGlobal5->Open(sql, 1, chave, QString(), pgSingle, 1, 1);
    // Without a picked key the row is left untouched and is not put into edit mode.
    if (!chave.isValid() || chave.isNull()) return;
    // A field can be assigned only while the row is being inserted or edited.
    if (MainTable->State() != data::dsInsert && MainTable->State() != data::dsEdit) MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(chave);
    // Setting the field from code does not fire the control's exit event, so the check and the
    // fill are called directly.
    DBE_ChaveNotaExit();
}

// Runs on leaving the key field and after a pick. The unchanged-key shortcut matters because
// ItensRemessa leaves out notes already present in ITEM_NOTA_EXPORTACAO, so a saved tie could
// otherwise be refused because of itself. If the dialog opened on 120, leaving with 120 returns
// early, while 121 is looked up.
void TF_NotaAvulsaDetalheItemExportacaoRemessa::DBE_ChaveNotaExit() {
    data::Field* chave = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"));
    auto campo = [this](const char* nome) { return MainTable->FieldByName(QLatin1String(nome)); };
    // 1.
    if (chave->AsString().isEmpty()) {
        // With no key, the details copied from an earlier note must not stay on the row.
        for (const char* c : {"NOTA_SAIDA", "DATA_EMISSAO", "SERIE", "CLIENTE"}) campo(c)->Clear();
        return;
    }
    // 3. The note the tie already held needs no new check.
    if (vOldSequencialNotaSaida.isValid() && !vOldSequencialNotaSaida.isNull() &&
        chave->AsFloat() == vOldSequencialNotaSaida.toDouble())
        return;
    // 2.
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(ItensRemessa(QStringLiteral("\n   AND NS.SEQUENCIAL_NOTA_SAIDA = :nota")));
    Q->ParamByName(QStringLiteral("nota"))->SetValue(chave->Value());
    Q->Open();
    // No row can mean an unknown key, a note not authorised, a CFOP of another nature, an existing
    // tie or no balance left.
    if (Q->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por "
                                      "favor verifique!"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        if (DBE_ChaveNota->CanFocus()) DBE_ChaveNota->SetFocus();
        // Abort raises a silent exception, so nothing below runs; the message and the focus change
        // have to come before it.
        rtl::Abort();
    }
    campo("NOTA_SAIDA")->SetValue(Q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->Value());
    campo("DATA_EMISSAO")->SetValue(Q->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
    campo("SERIE")->SetValue(Q->FieldByName(QStringLiteral("SERIE"))->Value());
    campo("CLIENTE")->SetValue(Q->FieldByName(QStringLiteral("CLIENTE"))->Value());
    campo("QUANTIDADE_LOTE")->SetValue(Q->FieldByName(QStringLiteral("SALDO"))->Value());
}
