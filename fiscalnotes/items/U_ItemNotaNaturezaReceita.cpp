#include "fiscalnotes/items/U_ItemNotaNaturezaReceita.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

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
    if (Q.IsEmpty()) return n;
    n.encontrada = true;
    n.id = Q.FieldByName(QStringLiteral("ID_NATUREZA_RECEITA_PIS_COFINS"))->Value();
    n.descricao = Q.FieldByName(QStringLiteral("DESCRICAO"))->Value();
    return n;
}
