#pragma once
// Small readers the units of the invoicing screen share: a column read as the checks read it (empty as
// 0 or ""), and a refusal (its message, then the silent abort).

#include <QString>

#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "core/U_DataModule_Library.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "core/U_PesquisaGlobal.h"

// How the invoicing screen counts an order's notes (the list's own, not the stand-alone ones), the
// printed or authorised ones among them (a document without fiscal validity once generated), and the
// invoiced deliveries of a redelivery: the columns NOTAS, IMPRESSAS and ENTREGAS_FATURADAS of a select
// over the order P of the list RO, of category CP. A literal, so that the screens' SQL texts take it in.
#define FATURAMENTO_NOTAS_DO_PEDIDO                                                                      \
    "(SELECT COUNT(*) FROM VELDA_VEN.CONTROLE_PEDIDO_ENTREGAS CE "                                       \
    "  WHERE CE.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO "                                           \
    "    AND CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND CE.SITUACAO = 'F') ENTREGAS_FATURADAS, "     \
    "(SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA NS "                                                      \
    "  WHERE NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO "          \
    "    AND NVL(NS.ORIGEM, ' ') <> 'M') NOTAS, "                                                         \
    "(SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA NS "                                                      \
    "  WHERE NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO "          \
    "    AND NVL(NS.ORIGEM, ' ') <> 'M' "                                                                 \
    "    AND (NS.SITUACAO IN ('C', 'R', 'I') "                                                            \
    "         OR (NS.SITUACAO = 'G' AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) <> 0))) IMPRESSAS "

// The gross weight of an order item I of product PR and packaging E (joined outer): what the expedition
// recorded, else the quantity to invoice with, except for bone-in goods ("CCO"), its individual packaging
// times the packaging quantity, the packaging's weight and the production tare per unit; empty as 0.
#define FATURAMENTO_PESO_BRUTO_ITEM                                                                      \
    "NVL(I.QUANTIDADE_PESO_BRUTO, NVL(I.QUANTIDADE_FATURAR, 0) + DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 0, " \
    "NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) + NVL(E.PESO, 0) + "              \
    "NVL(PR.TARA_PRODUCAO, 0)) * NVL(I.QUANTIDADE_FATURAR, 0))"

namespace faturamento {

inline double Numero(data::Dataset& ds, const QString& campo) {
    if (!ds.Active()) return 0.0;
    data::Field* f = ds.FindField(campo);
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

inline QString Texto(data::Dataset& ds, const QString& campo) {
    if (!ds.Active()) return QString();
    data::Field* f = ds.FindField(campo);
    return f ? f->AsString() : QString();
}

// The first column of the first row of a select with one parameter :VALOR (Null without rows).
inline QVariant Valor(const QString& sql, const QVariant& valor) {
    data::Query q(&Data_Base(), QStringLiteral("Q_Valor"));
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("VALOR"))->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

// Writes a value only when it differs from the field's, so that a look-up that finds what the row
// already holds leaves the row unchanged (no "Dados alterados" on leaving).
inline void Atribui(data::Field* f, const QVariant& valor) {
    const bool nuloAtual = f->IsNull();
    const bool nuloNovo = !valor.isValid() || valor.isNull() || valor.toString().isEmpty();
    if (nuloAtual && nuloNovo) return;
    if (!nuloAtual && !nuloNovo && f->AsString() == valor.toString()) return;
    if (nuloNovo)
        f->Clear();
    else
        f->SetValue(valor);
}

[[noreturn]] inline void Recusa(const QString& texto, ui::TMsgDlgType tipo = ui::mtWarning) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// The people look-up of the transport fields (driver, deliverers): name and code, searched by name;
// the code chosen, or Null.
inline QVariant PesquisaFuncionario() {
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().SetText(QStringLiteral(
        "SELECT F.NOME \"Nome\", F.CODIGO_FUNCIONARIO \"Código\" FROM VELDA_RH.FUNCIONARIO F\n"
        "  JOIN VELDA_VEN.V_ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
        " WHERE UPPER(F.NOME) LIKE :WordSearch ORDER BY F.NOME"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    return codigo;
}

}  // namespace faturamento
