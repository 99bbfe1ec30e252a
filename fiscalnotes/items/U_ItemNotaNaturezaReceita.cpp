/*
 * Finds the revenue nature that belongs to an item's PIS situation, from a typed code or a lookup,
 * and keeps the PIS and COFINS values in step with their bases and rates. The typed code is
 * matched together with the situation, and the outcome goes back through the form's own setter,
 * which decides whether it is written. The value handlers write straight to the dataset, so they
 * first ask the form for an item that is being edited.
 */
#include "fiscalnotes/items/U_ItemNotaNaturezaReceita.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"

QString SqlPesquisaNaturezaReceita() {
    return QStringLiteral("SELECT codigo_natureza_receita \"Código\", descricao \"Descrição\"\n"
                          "  FROM VELDA_FIS.natureza_receita_pis_cofins\n"
                          " WHERE codigo_situacao_pis_cofins = :SITUACAO");
}

NaturezaReceita LeNaturezaReceita(const QString& situacaoPis, const QString& codigo) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT ID_NATUREZA_RECEITA_PIS_COFINS, DESCRICAO FROM VELDA_FIS.NATUREZA_RECEITA_PIS_COFINS\n"
        " WHERE CODIGO_SITUACAO_PIS_COFINS = :situacao AND CODIGO_NATUREZA_RECEITA = :codigo"));
    Q.ParamByName(QStringLiteral("situacao"))->SetAsString(situacaoPis);
    Q.ParamByName(QStringLiteral("codigo"))->SetAsString(codigo);
    Q.Open();
    NaturezaReceita n;
    // The default result, with encontrada false and a null id and description, tells the caller
    // that no row matched.
    if (Q.IsEmpty()) return n;
    n.encontrada = true;
    n.id = Q.FieldByName(QStringLiteral("ID_NATUREZA_RECEITA_PIS_COFINS"))->Value();
    n.descricao = Q.FieldByName(QStringLiteral("DESCRICAO"))->Value();
    return n;
}

QVariant PesquisaNaturezaReceita(const QVariant& situacaoPis) {
    QVariant codigo;
    F_PesquisaGlobal5->Open(SqlPesquisaNaturezaReceita(), {{QStringLiteral("SITUACAO"), situacaoPis}}, 1, codigo,
                            QString(), pgWordSearch, 1, 2);
    return codigo;
}

void AplicaNaturezaReceita(data::Dataset& item, const std::function<void(const char*, const QVariant&)>& atribui) {
    const QString codigo = item.FieldByName(QStringLiteral("CODIGO_NATUREZA_RECEITA"))->AsString();
    // A blank code skips the query and takes the same path as an unknown one, so emptying the edit
    // also empties the nature's id and description.
    const NaturezaReceita n =
        codigo.trimmed().isEmpty()
            ? NaturezaReceita{}
            : LeNaturezaReceita(item.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))->AsString(), codigo);
    if (!n.encontrada) {
        for (const char* c : {"ID_NATUREZA_RECEITA_PIS_COFINS", "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC"})
            atribui(c, QVariant());
        return;
    }
    atribui("ID_NATUREZA_RECEITA_PIS_COFINS", n.id);
    atribui("DESCRICAO_NATUREZA_RECEITA_PC", n.descricao);
}

void LigaValoresPisCofins(ui::DBEdit* basePis, ui::DBEdit* aliquotaPis, ui::DBEdit* baseCofins,
                          ui::DBEdit* aliquotaCofins, const std::function<data::Dataset*()>& emEdicao) {
    // The returned handler keeps its own copies of the column names and of emEdicao, so it can run
    // long after this function has returned. A base of 200 and a rate of 1.65 store 3.30.
    auto valor = [emEdicao](const char* base, const char* aliquota, const char* valor, bool exigeAmbos) {
        return [=](ui::Component&) {
            data::Dataset* item = emEdicao();
            if (!item) return;
            const double b = item->FieldByName(QLatin1String(base))->AsFloat();
            const double a = item->FieldByName(QLatin1String(aliquota))->AsFloat();
            if (exigeAmbos && !(b > 0 && a > 0)) return;
            item->FieldByName(QLatin1String(valor))->SetAsFloat(b * a / 100);
        };
    };
    // Leaving a base while either factor is 0 keeps the stored value. Leaving a rate has no such
    // test, so a rate cleared to 0 brings the value to 0.
    basePis->OnExit = valor("BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", true);
    aliquotaPis->OnExit = valor("BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", false);
    baseCofins->OnExit = valor("BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", true);
    aliquotaCofins->OnExit = valor("BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", false);
}
