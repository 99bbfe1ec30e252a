// Item detail of a typed note: the product or service entry and the tax proposal of the product's ICMS
// group, the product check, the stock location and the goods of the item.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

namespace {

// The rule of the product's ICMS group for the region and the category, with its columns chosen by the
// customer's Simples Nacional and final-consumer flags, and the group's "CP" and "ID" benefits.
const char* const kSqlRegra =
    "SELECT CASE WHEN :simples = 1 AND NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN I.CST_SIMPLES_NACIONAL\n"
    "            WHEN :final = 1 THEN NVL(I.CST_CONSUMIDOR_FINAL, I.CODIGO_SITUACAO_TRIBUTARIA)\n"
    "            ELSE I.CODIGO_SITUACAO_TRIBUTARIA END CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       NVL(CASE WHEN :simples = 1 AND NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN I.ALIQUOTA_SIMPLES_NACIONAL\n"
    "                WHEN :final = 1 THEN NVL(I.ALIQUOTA_CONSUMIDOR_FINAL, I.ALIQUOTA)\n"
    "                ELSE I.ALIQUOTA END, 0) ALIQUOTA_REGRA,\n"
    "       NVL(CASE WHEN :simples = 1 AND NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN I.REDUCAO_SIMPLES_NACIONAL\n"
    "                WHEN :final = 1 THEN NVL(I.REDUCAO_CONSUMIDOR_FINAL, I.REDUCAO)\n"
    "                ELSE I.REDUCAO END, 0) REDUCAO_REGRA,\n"
    "       NVL(CASE WHEN :simples = 1 AND NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 1 THEN I.ICMS_DIFERIDO_SIMPLES_NACIONAL\n"
    "                WHEN :final = 1 OR :simples = 1 AND :final = 0 AND NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) = 0\n"
    "                     THEN CASE WHEN :final = 1 THEN NVL(I.ICMS_DIFERIDO_CONSUMIDOR_FINAL, I.ICMS_DIFERIDO) ELSE I.ICMS_DIFERIDO END\n"
    "                ELSE I.ICMS_DIFERIDO END, 0) ICMS_DIFERIDO_REGRA,\n"
    "       CF.CODIGO_SITUACAO_IPI, CF.UNIDADE_TRIBUTAVEL, I.IVA_INCISO, NVL(I.ALIQUOTA_CREDITO_PRESUMIDO_MT, 0) ALIQUOTA_CREDITO_PRESUMIDO_MT,\n"
    "       I.ALIQUOTA_INTERNA_DEST_DIFAL, I.ALIQ_INT_REDUCAO_DEST_DIFAL, I.TIPO_FUNDO_POBREZA_DIFAL,\n"
    "       CASE WHEN I.TIPO_FUNDO_POBREZA_DIFAL = 'G' THEN I.ALIQUOTA_FUNDO_POBREZA_DIFAL\n"
    "            ELSE (SELECT FP.PERCENTUAL_FUNDO_POBREZA FROM VELDA_VEN.ALIQUOTA_FUNDO_POBREZA FP\n"
    "                   WHERE FP.UF = :uf_nota AND FP.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL) END ALIQUOTA_FUNDO_POBREZA_DIFAL,\n"
    "       NVL(ID_.ALIQUOTA_BENEFICIO_FISCAL, 0) ALIQUOTA_DESONERACAO_BENEFICIO,\n"
    "       NVL(I.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS, NVL(I.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS,\n"
    "       NVL(I.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS, NVL(I.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS,\n"
    "       NVL(I.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS, NVL(I.FORMA_DIFAL_CONSUMIDOR_FINAL, 'N') FORMA_DIFAL_CONSUMIDOR_FINAL,\n"
    "       NVL(I.REDUCAO_SUBSTITUICAO, 0) REDUCAO_SUBSTITUICAO, NVL(I.ICMS_INTERNO, 0) ICMS_INTERNO,\n"
    "       NVL(CP.ALIQUOTA_CREDITO_PRESUMIDO, 0) ALIQUOTA_CREDITO_PRESUMIDO, NVL(CP.ALIQUOTA_RETENCAO, 0) ALIQUOTA_RETENCAO,\n"
    "       NVL(CP.GERAR_TITULO_PAGAR_RETENCAO, 0) GERAR_TITULO_PAGAR_RETENCAO, CP.BENEFICIO_FISCAL, CP.UF UF_BENEFICIO,\n"
    "       CP.CODIGO_AJUSTE, CP.ID_HISTORICO_ICMS, CP.OBSERVACAO, CP.CODIGO_AJUSTE_APURACAO, CP.ALIQUOTA_CUSTO_ICMS,\n"
    "       NVL(ID_.POSSUI_RESOLUCAO_SEFAZ_33, 0) POSSUI_RESOLUCAO_SEFAZ_33, ID_.ALIQUOTA_BENEFICIO_FISCAL,\n"
    "       NVL(ID_.REDUCAO_BENEFICIO_FISCAL, 0) REDUCAO_BENEFICIO_FISCAL,\n"
    "       CASE WHEN NVL(ID_.POSSUI_RESOLUCAO_SEFAZ_33, 0) = 1 THEN ID_.CODIGO_AJUSTE END CODIGO_AJUSTE_ICMS_DESONERADO,\n"
    "       NVL(I.ALIQUOTA, 0) ALIQUOTA_MONOFASICA, NVL(I.ICMS_DIFERIDO, 0) ALIQUOTA_ICMS_DIFERIDO_RET,\n"
    "       NVL(I.MOTREDADREM, 9) MOTREDADREM, I.ADREMICMSRETEN, I.ADREMICMSRET, NVL(I.ALIQUOTA_DESTINO, 0) ALIQUOTA_DESTINO,\n"
    "       NVL(P.INDICE_MISTURA, 0) INDICE_MISTURA, P.CODIGO_PRODUTO_ANP, NVL(I.AGREGAR_IPI_ICMS, 0) AGREGAR_IPI_ICMS\n"
    "  FROM VELDA_VEN.PRODUTO PR\n"
    "  JOIN VELDA_MAT.MATERIAL MA ON MA.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
    "  JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = MA.CODIGO_MATERIAL AND P.QUANTIDADE_CAIXA = 1\n"
    "  JOIN VELDA_VEN.ITEM_GRUPO_ICMS I ON I.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
    "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
    "  LEFT JOIN VELDA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL CP ON CP.SEQUENCIAL_ITEM_GRUPO_ICMS = I.SEQUENCIAL_ITEM_GRUPO_ICMS\n"
    "        AND CP.CODIGO_EMPRESA = :empresa AND CP.BENEFICIO_FISCAL = 'CP'\n"
    "  LEFT JOIN VELDA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL ID_ ON ID_.SEQUENCIAL_ITEM_GRUPO_ICMS = I.SEQUENCIAL_ITEM_GRUPO_ICMS\n"
    "        AND ID_.BENEFICIO_FISCAL = 'ID'\n"
    " WHERE PR.CODIGO_PRODUTO = :produto AND I.DESTINO = :regiao AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria";

}  // namespace

// ---- The code edit ----

void TF_Nota_Avulsa_Detalhe_Item::SB_CodigoClick() {
    // The entry type picks both the search and the field that receives the result. The button
    // reads the type from DBRG_Tipo, while DBE_CodigoExit reads it from the TIPO field of the
    // item.
    const bool servico = DBRG_Tipo->Value() == QLatin1String("S");
    // F_PesquisaGlobal is shared, so its query is closed before a new text goes in, and the
    // properties this search depends on are set again on each click.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().SetText(
        servico ? QStringLiteral("SELECT CODIGO_MATERIAL \"Código\", DESCRICAO \"Descrição\" FROM VELDA_MAT.MATERIAL\n"
                                 " WHERE TIPO_MATERIAL = 'S' AND UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO")
                : QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_PRODUTO \"Código\" FROM VELDA_VEN.PRODUTO\n"
                                 " WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"));
    // ResultField counts columns from 1 and must follow the SELECT above: the service query has
    // the code in column 1, the product query in column 2 after the description. Swapping the
    // columns without changing this would hand back the description as the code.
    F_PesquisaGlobal->ResultField = servico ? 1 : 2;
    // Both queries contain the :WordSearch parameter and compare it with the upper-cased
    // description, so the text and this flag belong together.
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    // Without a chosen row codigo stays invalid or null, and the click leaves the item as it was,
    // without even opening it for editing.
    if (!codigo.isValid() || codigo.isNull()) return;
    // The item must be in edit mode before the field is written, and DBE_CodigoExit returns at
    // once when it is not, so the chosen code would get no description or taxes.
    if (!Editando()) Item().Edit();
    Campo(servico ? "CODIGO_MATERIAL" : "CODIGO_PRODUTO")->SetValue(codigo);
    // Writing the field from code is not an exit of the edit control, so the handler is called
    // directly to run the same check and fill as for a typed code.
    DBE_CodigoExit();
}

// Finds the operation nature that the ICMS group items give for the note's state and category,
// either for the group of the typed product or across all groups. If several items match, the
// highest code wins: 10 and 20 give 20. DBE_CodigoExit takes a result of 0 as no nature found and
// then tries the wider search.
int TF_Nota_Avulsa_Detalhe_Item::NaturezaOperacaoGrupoICMS(bool comProduto) {
    data::Dataset& nota = Nota();
    auto Q = std::make_unique<data::Query>(&Data_Base());
    QString sql = QStringLiteral("SELECT MAX(I.CODIGO_NATUREZA_OPERACAO) NATUREZA FROM VELDA_VEN.ITEM_GRUPO_ICMS I, VELDA_MAT.ESTADO E\n"
                                 " WHERE E.UF = :uf AND I.DESTINO = E.CODIGO_REGIAO_UF AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria");
    // The product condition and its parameter are added under the same flag. Binding "produto"
    // when the text lacks it, or leaving it unbound when the text has it, would break the query.
    if (comProduto)
        sql += QStringLiteral("\n   AND I.SEQUENCIAL_GRUPO_ICMS IN (SELECT P.SEQUENCIAL_GRUPO_ICMS FROM VELDA_VEN.PRODUTO P"
                              " WHERE P.CODIGO_PRODUTO = :produto)");
    Q->SQL().SetText(sql);
    // The state comes from the stored NOTA_SAIDA row, looked up by the note's key, and not from
    // the note dataset in memory. A state changed on screen but not yet posted has no effect on
    // this search.
    Q->ParamByName(QStringLiteral("uf"))->SetValue(
        BuscaValorCampo(QStringLiteral("VELDA_MAT.NOTA_SAIDA"), QStringLiteral("UF"), QStringLiteral("SEQUENCIAL_NOTA_SAIDA"),
                        nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value()));
    Q->ParamByName(QStringLiteral("categoria"))->SetValue(nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    if (comProduto) Q->ParamByName(QStringLiteral("produto"))->SetAsString(DBE_Codigo->Text().trimmed());
    Q->Open();
    // MAX without GROUP BY returns one row even when nothing matches, so a missing nature shows up
    // as a null NATUREZA rather than as an empty result.
    return Q->IsEmpty() ? 0 : Q->FieldByName(QStringLiteral("NATUREZA"))->AsInteger();
}

// Fills the item from its code in numbered steps whose order matters. The check comes first
// because it sets SEQUENCIAL_PRODUTO, which step 5 reads. The service or product branch then fills
// the descriptive and tax fields, and the PIS/COFINS, complement and monophasic steps run on the
// filled item. A failed check ends the method through rtl::Abort, so the later steps do not run.
void TF_Nota_Avulsa_Detalhe_Item::DBE_CodigoExit() {
    // Moving through the code edit while only browsing must neither change the item nor raise
    // messages.
    if (!Editando()) return;
    // 1.
    if (!ValidaProdutoServico()) rtl::Abort();
    data::Dataset& nota = Nota();
    // Shows the warning and then aborts. Code after a call to aviso relies on this: it reads query
    // columns without testing again for the condition that was just reported.
    auto aviso = [](const QString& texto) {
        ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    };
    // The type is read once here. Step 3.11 may rewrite TIPO from the product register, but steps
    // 3.13 and 5 still follow the type the item had on entry.
    const bool servico = Campo("TIPO")->AsString() == QLatin1String("S");
    if (servico) {
        // 2.
        auto M = std::make_unique<data::Query>(&Data_Base());
        // The unit is left joined so that a service without one still returns its row and reaches
        // the specific warning below. An inner join would lose the row and the service name with
        // it.
        M->SQL().SetText(QStringLiteral("SELECT M.DESCRICAO NOME, M.UNIDADE_MEDIDA, U.DESCRICAO DESCRICAO_UNIDADE\n"
                                        "  FROM VELDA_MAT.MATERIAL M\n"
                                        "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = M.UNIDADE_MEDIDA\n"
                                        " WHERE M.CODIGO_MATERIAL = :material"));
        M->ParamByName(QStringLiteral("material"))->SetValue(Campo("CODIGO_MATERIAL")->Value());
        M->Open();
        Campo("DESCRICAO")->SetValue(M->FieldByName(QStringLiteral("NOME"))->Value());
        if (M->FieldByName(QStringLiteral("UNIDADE_MEDIDA"))->AsString().isEmpty())
            aviso(QStringLiteral("ATENÇÃO: O serviço informado não possui unidade de medida cadastrado. Por favor verifique no "
                                 "cadastro de serviços!"));
        Campo("CODIGO_UNIDADE_MEDIDA")->SetValue(M->FieldByName(QStringLiteral("UNIDADE_MEDIDA"))->Value());
        Campo("UNIDADE_MEDIDA")->SetValue(M->FieldByName(QStringLiteral("DESCRICAO_UNIDADE"))->Value());
        // The NCM and classification of a service leaving from a stock location of the register.
        auto N = std::make_unique<data::Query>(&Data_Base());
        // The stock location is inner joined: a service whose material has no location in
        // V_ALMOXARIFADO yields no row. The classification is left joined, so its absence only
        // leaves the NCM null.
        N->SQL().SetText(QStringLiteral("SELECT CF.NCM, M.ID_CLASSIFICACAO_FISCAL\n"
                                        "  FROM VELDA_MAT.MATERIAL M\n"
                                        "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL\n"
                                        "  JOIN VELDA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO\n"
                                        " WHERE M.CODIGO_MATERIAL = :material"));
        N->ParamByName(QStringLiteral("material"))->SetValue(Campo("CODIGO_MATERIAL")->Value());
        N->Open();
        // With no row, a null is written on purpose, so that the NCM and classification of a
        // previously entered code do not stay on the item.
        Campo("CODIGO_NCM")->SetValue(N->IsEmpty() ? QVariant() : N->FieldByName(QStringLiteral("NCM"))->Value());
        Campo("ID_CLASSIFICACAO_FISCAL")->SetValue(N->IsEmpty() ? QVariant() : N->FieldByName(QStringLiteral("ID_CLASSIFICACAO_FISCAL"))->Value());
    } else if (Campo("CODIGO_PRODUTO")->AsString() != old_produto) {
        // 3.1 The product with its unit and ICMS group.
        auto P = std::make_unique<data::Query>(&Data_Base());
        // This branch runs only when the product code differs from old_produto, so leaving the
        // edit with an unchanged code does not overwrite taxes the user has adjusted. Unit and
        // ICMS group are both inner joined, so a product lacking either one comes back empty and
        // is stopped by the check below.
        P->SQL().SetText(QStringLiteral("SELECT P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.INDICE_MISTURA, P.CODIGO_PRODUTO_ANP,\n"
                                        "       U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO DESCRICAO_UNIDADE, G.CODIGO_GRUPO_ICMS\n"
                                        "  FROM VELDA_VEN.PRODUTO P\n"
                                        "  JOIN VELDA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA\n"
                                        "  JOIN VELDA_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
                                        " WHERE P.CODIGO_PRODUTO = :produto"));
        P->ParamByName(QStringLiteral("produto"))->SetAsString(Campo("CODIGO_PRODUTO")->AsString());
        P->Open();
        if (!P->IsEmpty()) {
            Campo("DESCRICAO")->SetValue(P->FieldByName(QStringLiteral("DESCRICAO"))->Value());
            // The result is kept in a member because the monophasic display is switched only in
            // step 3.9, after the tax proposal is complete.
            V_TributacaoMonofasica =
                TributacaoMonofasicaProduto(QStringLiteral("P"), P->FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat());
            Define("PERCENTUAL_INDICE_MISTURA", P->FieldByName(QStringLiteral("INDICE_MISTURA"))->AsFloat());
            Define("CODIGO_PRODUTO_ANP", P->FieldByName(QStringLiteral("CODIGO_PRODUTO_ANP"))->AsFloat());
        }
        if (P->IsEmpty() || P->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString().isEmpty())
            aviso(QStringLiteral("ATENÇÃO: O produto informado não possui unidade de medida cadastrado. Por favor verifique no "
                                 "cadastro de produtos!"));
        // The group code serves only the warning text in step 3.3. The rule itself is found
        // through the sequential keys inside kSqlRegra.
        const QString grupo = P->FieldByName(QStringLiteral("CODIGO_GRUPO_ICMS"))->AsString();
        Campo("CODIGO_UNIDADE_MEDIDA")->SetValue(P->FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->Value());
        Campo("UNIDADE_MEDIDA")->SetValue(P->FieldByName(QStringLiteral("DESCRICAO_UNIDADE"))->Value());
        // 3.2 Region and customer flags.
        const QVariant cliente = nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
        // The region that selects the rule comes from the state in the customer register, while
        // the poverty-fund rate in the same query uses ESTADO_CLIENTE of the note. A change to how
        // the state is obtained has to consider both.
        const QVariant uf =
            BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("UF"), QStringLiteral("CODIGO_CLIENTE"), cliente);
        const QString regiao =
            BuscaValorCampo(QStringLiteral("VELDA_MAT.ESTADO"), QStringLiteral("CODIGO_REGIAO_UF"), QStringLiteral("UF"), uf).toString();
        auto F = std::make_unique<data::Query>(&Data_Base());
        // A customer without a linked entity still returns a row, with SIMPLES as 0 through the
        // left join and NVL. If the customer itself is not found, both flags become 0 and the rule
        // uses its general columns.
        F->SQL().SetText(QStringLiteral("SELECT NVL(E.SIMPLES_NACIONAL, 0) SIMPLES, NVL(C.CONSUMIDOR_FINAL, 0) FINAL\n"
                                        "  FROM VELDA_FIN.CLIENTE C LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                        " WHERE C.CODIGO_CLIENTE = :cliente"));
        F->ParamByName(QStringLiteral("cliente"))->SetValue(cliente);
        F->Open();
        const int simples = F->IsEmpty() ? 0 : F->FieldByName(QStringLiteral("SIMPLES"))->AsInteger();
        const int final = F->IsEmpty() ? 0 : F->FieldByName(QStringLiteral("FINAL"))->AsInteger();
        // 3.3 The group's rule.
        auto R = std::make_unique<data::Query>(&Data_Base());
        // kSqlRegra does not read the group from the typed product directly. It goes to the
        // product of the same material with QUANTIDADE_CAIXA = 1 and takes that one's group, so a
        // box and its single unit share one tax rule. The text passes through QLatin1String and
        // must therefore stay plain ASCII.
        R->SQL().SetText(QLatin1String(kSqlRegra));
        // The flags pick the columns in a fixed priority. With simples = 1 and the exception
        // marked, the Simples columns win, even for a final consumer. Otherwise final = 1 takes
        // the consumer columns and falls back to the general ones when they are null. For example,
        // simples = 1 without the exception, final = 1, a null consumer rate and a general rate of
        // 12 give ALIQUOTA_REGRA = 12.
        R->ParamByName(QStringLiteral("simples"))->SetAsInteger(simples);
        R->ParamByName(QStringLiteral("final"))->SetAsInteger(final);
        R->ParamByName(QStringLiteral("uf_nota"))->SetValue(nota.FieldByName(QStringLiteral("ESTADO_CLIENTE"))->Value());
        R->ParamByName(QStringLiteral("empresa"))->SetValue(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        R->ParamByName(QStringLiteral("produto"))->SetAsString(Campo("CODIGO_PRODUTO")->AsString());
        R->ParamByName(QStringLiteral("regiao"))->SetAsString(regiao);
        R->ParamByName(QStringLiteral("categoria"))->SetValue(nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
        R->Open();
        // The tax steps below cannot work without a rule row, so the entry stops here for new and
        // existing items alike. Besides a missing region and category entry, a material without a
        // product of QUANTIDADE_CAIXA = 1 also gives an empty result.
        if (R->IsEmpty())
            aviso(QStringLiteral("Verifique o Grupo de ICMS: ") + grupo + QStringLiteral(". Não localizado Item para o Destino: ") +
                  regiao + QStringLiteral(" e Categoria: ") + nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsString());
        // Returns the field of the row R stands on, not a copy of its value, so R has to stay open
        // until the last use of r. Writing to an item field does not alter what r returns, which
        // step 3.8 depends on.
        auto r = [&R](const char* coluna) { return R->FieldByName(QLatin1String(coluna)); };
        // The tax proposal is made only for an item being inserted. When the product of an
        // existing item changes, its description, unit, NCM, stock location and list price are
        // refreshed, but the fields of steps 3.4 to 3.8 are not proposed again.
        const bool novo = Item().State() == data::dsInsert;
        if (novo) {
            // 3.4 The ICMS proposal.
            const QString cst = r("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
            Campo("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(r("CODIGO_SITUACAO_TRIBUTARIA")->Value());
            // This is the rate after the customer flags were applied. It is provisional, since
            // step 3.8 replaces it for the monophasic situations.
            Define("ICMS", r("ALIQUOTA_REGRA")->AsFloat());
            Define("REDUCAO_BASE_ICMS", r("REDUCAO_REGRA")->AsFloat());
            Campo("SITUACAO_TRIBUTARIA_IPI")->SetValue(r("CODIGO_SITUACAO_IPI")->Value());
            Campo("DESCRICAO_SITUACAO_TRIBUTARIA")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                                                                             QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), cst));
            // The extra condition limits the lookup to the rows with OPERACAO = 'S', because the
            // code alone is not what identifies the description wanted here.
            Campo("DESCRICAO_SITUACAO_IPI")->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.SITUACAO_TRIBUTARIA_IPI"), QStringLiteral("DESCRICAO"),
                                                                      QStringLiteral("CODIGO_SITUACAO_IPI"), r("CODIGO_SITUACAO_IPI")->Value(),
                                                                      QStringLiteral("OPERACAO = 'S'")));
            Campo("IVA_INCISO")->SetValue(r("IVA_INCISO")->Value());
            Define("ALIQUOTA_DESONERACAO", r("ALIQUOTA_DESONERACAO_BENEFICIO")->AsFloat());
            // For a monophasic situation the deferral is the group's general ICMS_DIFERIDO,
            // whatever the customer flags say. With a general value of 30 and a consumer value of
            // 50, a final consumer gets 30 in a monophasic situation and 50 in another.
            Define("ICMS_DIFERIDO", SituacaoMonofasica(cst) ? r("ALIQUOTA_ICMS_DIFERIDO_RET")->AsFloat() : r("ICMS_DIFERIDO_REGRA")->AsFloat());
            // This column has no NVL in the query, so a rate that is not set arrives as null and
            // stays null in the item. Step 3.6 tests exactly that before it proposes the 100
            // percent share.
            Campo("ALIQ_ICMS_INTERNA_UF_DESTINO")->SetValue(r("ALIQUOTA_INTERNA_DEST_DIFAL")->Value());
            Campo("ALIQ_INT_REDUCAO_DEST_DIFAL")->SetValue(r("ALIQ_INT_REDUCAO_DEST_DIFAL")->Value());
            // For fund type 'G' the rate is the one typed in the group item. For other types the
            // query looks it up by the note's state and the product's fiscal classification, and
            // it is null when that table has no entry.
            Campo("PERCENTUAL_COMBATE_POBREZA")->SetValue(r("ALIQUOTA_FUNDO_POBREZA_DIFAL")->Value());
            Define("REDUCAO_BASE_ICMS_ST", r("REDUCAO_SUBSTITUICAO")->AsFloat());
            Define("ALIQUOTA_ICMS_ST", r("ICMS_INTERNO")->AsFloat());
            Define("ALIQUOTA_CREDITO_PRESUMIDO", r("ALIQUOTA_CREDITO_PRESUMIDO")->AsFloat());
            Campo("ALIQUOTA_CREDITO_PRESUMIDO_MT")->SetValue(r("ALIQUOTA_CUSTO_ICMS")->Value());
            // The retention rate is proposed only when the benefit is marked to generate a payable
            // title. Otherwise this step leaves the field alone.
            if (r("GERAR_TITULO_PAGAR_RETENCAO")->AsInteger() == 1) Define("ALIQUOTA_RETENCAO", r("ALIQUOTA_RETENCAO")->AsFloat());
            Campo("COD_AJUSTE_CREDITO_PRESUMIDO")->SetValue(r("CODIGO_AJUSTE")->Value());
            Campo("ID_HISTORICO_CRED_PRESUMIDO")->SetValue(r("ID_HISTORICO_ICMS")->Value());
            Campo("COD_AJUSTE_PRESUMIDO_APURACAO")->SetValue(r("CODIGO_AJUSTE_APURACAO")->Value());
            Campo("POSSUI_RESOLUCAO_ICMS_SEFAZ")->SetValue(r("POSSUI_RESOLUCAO_SEFAZ_33")->Value());
            // 3.5 A presumed credit needs its adjustment codes, history and observation.
            if (r("BENEFICIO_FISCAL")->AsString() == QLatin1String("CP")) {
                // The benefit columns come from a left join, so a group without a "CP" benefit has
                // an empty BENEFICIO_FISCAL and skips this check. With the benefit present, all
                // four values below are mandatory.
                const QString abertura = QStringLiteral("ATENÇÃO: Grupo de ICMS possui alíquota de Crédito Presumido informada para o estado de ") +
                                         r("UF_BENEFICIO")->AsString();
                const QString fecho = QStringLiteral("Por favor, corrija a parametrização ou contacte o Suporte!");
                // The order of the entries is the order of the checks, and the first empty one
                // ends the entry: if both the adjustment code and the history are missing, only
                // the adjustment code is reported.
                const std::pair<const char*, const char*> exigidos[] = {
                    {"CODIGO_AJUSTE", ", porém não foi informado o Código Ajuste Doc. Fiscal da Apuração e EFD"},
                    {"CODIGO_AJUSTE_APURACAO", ", porém não foi informado o Código Ajuste Apuração ICMS da Apuração e EFD "},
                    {"ID_HISTORICO_ICMS", ", porém não foi informado o Histórico da Apuração e EFD"},
                    {"OBSERVACAO", ", porém não foi informado a Observação da Apuração e EFD"}};
                // The message parts are narrow literals with accented letters and need fromUtf8 to
                // be shown correctly. The column names are ASCII and go through r. Trimming makes
                // a value of blanks count as missing.
                for (const auto& [coluna, meio] : exigidos)
                    if (r(coluna)->AsString().trimmed().isEmpty()) aviso(abertura + QString::fromUtf8(meio) + fecho);
            }
            // 3.6
            if (!Campo("ALIQ_ICMS_INTERNA_UF_DESTINO")->IsNull() && Valor("ALIQ_ICMS_INTERNA_UF_DESTINO") > 0)
                Define("PERCENTUAL_ICMS_INTER_PART", 100);
            // These members keep the group's deferral, rate and PIS/COFINS base options outside
            // the dataset. V_aliquota_ICMS receives the rate chosen by the customer flags, before
            // step 3.8 may put a different one in the ICMS field.
            vicmsDiferidoGrupoICMS = r("ICMS_DIFERIDO_REGRA")->AsFloat();
            V_aliquota_ICMS = r("ALIQUOTA_REGRA")->AsFloat();
            v_grupo_icms_possui_excecao_base_pis_cofins = r("POSSUI_EXCECAO_BASE_PIS_COFINS")->AsInteger();
            v_grupo_icms_deduz_icms_base_pis = r("DEDUZ_ICMS_BASE_PIS")->AsInteger();
            v_grupo_icms_deduz_icms_base_cofins = r("DEDUZ_ICMS_BASE_COFINS")->AsInteger();
            v_grupo_icms_deduz_fecp_base_pis = r("DEDUZ_FECP_BASE_PIS")->AsInteger();
            v_grupo_icms_deduz_fecp_base_cofins = r("DEDUZ_FECP_BASE_COFINS")->AsInteger();
            // 3.7
            RegrasSituacao();
            V_PossuiResolucaoSefaz_33 = r("POSSUI_RESOLUCAO_SEFAZ_33")->AsInteger();
            V_AliquotaBeneficioFiscal = r("ALIQUOTA_BENEFICIO_FISCAL")->AsFloat();
            V_ReducaoBeneficioFiscal = r("REDUCAO_BENEFICIO_FISCAL")->AsFloat();
            V_CodigoAjusteIcmsDesonerado = r("CODIGO_AJUSTE_ICMS_DESONERADO")->AsString();
            // The specific rates come from the group, while the related bases and amounts start at
            // zero, so a new item does not carry figures from before. Step 5 runs the monophasic
            // calculation after this reset.
            Campo("ADREMICMSRETEN")->SetValue(r("ADREMICMSRETEN")->Value());
            Define("QBCMONORETEN", 0);
            Define("VICMSMONORETEN", 0);
            Campo("ADREMICMSRET")->SetValue(r("ADREMICMSRET")->Value());
            Define("QBCMONORET", 0);
            Define("VICMSMONORET", 0);
            Define("MOTREDADREM", r("MOTREDADREM")->AsInteger());
            // 3.8 Monophasic fuels.
            const double monofasica = r("ALIQUOTA_MONOFASICA")->AsFloat();
            // Must stay after step 3.4, whose values it replaces. With a consumer rate of 18 and a
            // general rate of 12, step 3.4 proposes 18 for a final consumer and this block turns
            // it into 12.
            if (SituacaoMonofasica(cst)) {
                Define("ICMS", monofasica);
                Define("REDUCAO_BASE_ICMS", r("ALIQUOTA_BENEFICIO_FISCAL")->AsFloat());
            }
            if (cst == QLatin1String("015")) {
                // Here the group's ADREMICMSRETEN is used as a percentage taken off the rate: with
                // a rate of 10 and a value of 20, ICMS becomes 10 - 20 / 100 * 10 = 8. The next
                // line then stores the full rate, 10, in the item's ADREMICMSRETEN. Both lines
                // read from the rule row, so that overwrite does not disturb the calculation.
                Define("ICMS", monofasica - r("ADREMICMSRETEN")->AsFloat() / 100 * monofasica);
                Define("ADREMICMSRETEN", monofasica);
                Define("PERCENTUAL_INDICE_MISTURA", r("INDICE_MISTURA")->AsFloat());
                Define("PERCENTUAL_DESTINO", r("ALIQUOTA_DESTINO")->AsFloat());
                Campo("CODIGO_PRODUTO_ANP")->SetValue(r("CODIGO_PRODUTO_ANP")->Value());
            }
            // Being the last assignment of the block, this zero prevails over any rate proposed
            // above for the same situation.
            if (cst == QLatin1String("061")) Define("ICMS", 0);
            V_SomaIpiBaseCalculoIcms = r("AGREGAR_IPI_ICMS")->AsInteger();
        }
        // 3.9
        CalculaDesoneracaoBeneficio();
        ExibeTributacaoMonofasica(V_TributacaoMonofasica == 1);
        // 3.10 NCM, classification, material and stock location.
        auto N = std::make_unique<data::Query>(&Data_Base());
        // Runs for new and existing items, since these fields follow the product and not the tax
        // proposal. The stock location is inner joined, so a product whose material has none takes
        // the branch without a row; a missing classification only leaves the NCM null.
        N->SQL().SetText(QStringLiteral("SELECT CF.NCM, P.ID_CLASSIFICACAO_FISCAL, MA.CODIGO_MATERIAL, A.CODIGO_ALMOXARIFADO, A.NOME\n"
                                        "  FROM VELDA_VEN.PRODUTO P\n"
                                        "  JOIN VELDA_MAT.MATERIAL MA ON MA.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
                                        "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
                                        "  JOIN VELDA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = MA.CODIGO_ALMOXARIFADO\n"
                                        " WHERE P.CODIGO_PRODUTO = :produto"));
        N->ParamByName(QStringLiteral("produto"))->SetAsString(Campo("CODIGO_PRODUTO")->AsString());
        N->Open();
        if (!N->IsEmpty()) {
            Campo("CODIGO_NCM")->SetValue(N->FieldByName(QStringLiteral("NCM"))->Value());
            Campo("ID_CLASSIFICACAO_FISCAL")->SetValue(N->FieldByName(QStringLiteral("ID_CLASSIFICACAO_FISCAL"))->Value());
            Campo("CODIGO_MATERIAL")->SetValue(N->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
            Campo("CODIGO_ALMOXARIFADO")->SetValue(N->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value());
            Campo("DESCRICAO_ALMOXARIFADO")->SetValue(N->FieldByName(QStringLiteral("NOME"))->Value());
        } else {
            Campo("CODIGO_NCM")->Clear();
            Campo("ID_CLASSIFICACAO_FISCAL")->Clear();
        }
        // 3.11 Nature, type and IPI of the product.
        if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C")) {
            // The search is first narrowed to the product's own ICMS group. Its result is applied
            // below only to a new item.
            const int natureza = NaturezaOperacaoGrupoICMS(true);
            auto T = std::make_unique<data::Query>(&Data_Base());
            T->SQL().SetText(QStringLiteral("SELECT P.NATUREZA, NVL(P.TRIBUTA_IPI, 0) TRIBUTA_IPI, NVL(CF.ALIQUOTA_IPI, 0) ALIQUOTA_IPI\n"
                                            "  FROM VELDA_VEN.PRODUTO P\n"
                                            "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
                                            " WHERE P.CODIGO_PRODUTO = :produto"));
            T->ParamByName(QStringLiteral("produto"))->SetAsString(Campo("CODIGO_PRODUTO")->AsString());
            T->Open();
            if (!T->IsEmpty()) {
                // The register has the last word on the type, and every nature other than "S" is
                // stored as "P".
                Campo("TIPO")->SetAsString(T->FieldByName(QStringLiteral("NATUREZA"))->AsString() == QLatin1String("S") ? QStringLiteral("S")
                                                                                                                     : QStringLiteral("P"));
                // The classification's IPI rate is taken only for a product marked as taxed; a
                // taxed product without a classification gets 0 through the NVL.
                if (T->FieldByName(QStringLiteral("TRIBUTA_IPI"))->AsInteger() == 1)
                    Define("IPI", T->FieldByName(QStringLiteral("ALIQUOTA_IPI"))->AsFloat());
            }
            if (novo) {
                // The group's nature replaces whatever the item holds. Without one, a nature
                // already present is kept, and only an item still at 0 gets the search without the
                // product. So a group result of 0 with 12 in the item leaves 12.
                if (natureza != 0)
                    Define("CODIGO_NATUREZA_OPERACAO", natureza);
                else if (Valor("CODIGO_NATUREZA_OPERACAO") == 0)
                    Define("CODIGO_NATUREZA_OPERACAO", NaturezaOperacaoGrupoICMS(false));
                HabilitaAbaDIFAL();
            }
        }
        // 3.12 The price-list unit price.
        auto Pa = std::make_unique<data::Query>(&Data_Base());
        // The price list is the one named in the configuration as TABELA_PAUTA. Zero and negative
        // prices are filtered out, so a product without a usable price gives an empty result and a
        // list price of 0.
        Pa->SQL().SetText(QStringLiteral("SELECT IP.PRECO FROM VELDA_VEN.ITEM_PRECO IP, VELDA_VEN.PRODUTO P, VELDA.CONFIG_VELDA C\n"
                                         " WHERE IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_PRODUTO = :produto\n"
                                         "   AND IP.SEQUENCIAL_TABELA_PRECO = C.TABELA_PAUTA AND IP.PRECO > 0"));
        Pa->ParamByName(QStringLiteral("produto"))->SetAsString(Campo("CODIGO_PRODUTO")->AsString());
        Pa->Open();
        Define("VALOR_UNITARIO_PAUTA", Pa->IsEmpty() ? 0 : Pa->FieldByName(QStringLiteral("PRECO"))->AsFloat());
    }
    // 3.13
    if (!servico && !Campo("CODIGO_PRODUTO")->AsString().isEmpty())
        V_SomaIpiBaseCalculoIcms = SomaIPIBaseICMS(Campo("CODIGO_PRODUTO")->Value(), nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat(),
                                                   nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsFloat());
    // 4.
    if (DBE_Codigo->Text() != old_produto) {
        // The test above compares the text of the edit, not CODIGO_PRODUTO, so it applies to
        // services as well. Both calls come after the branches because those have already filled
        // the item for the new code.
        parametros_pis_cofins_metodo_b();
        CopiaImpostosNotaComplemento(DBE_Codigo->Text().trimmed());
    }
    // 5.
    if (servico) {
        ExibeTributacaoMonofasica(false);
    } else {
        // Decided afresh from SEQUENCIAL_PRODUTO, which the check in step 1 has just set. That way
        // the display is also right when the code is unchanged and the product branch, with its
        // V_TributacaoMonofasica, was skipped.
        const bool mostra = !Campo("SEQUENCIAL_PRODUTO")->AsString().isEmpty() &&
                            TributacaoMonofasicaProduto(QStringLiteral("P"), Valor("SEQUENCIAL_PRODUTO")) == 1;
        ExibeTributacaoMonofasica(mostra);
        // Runs on each exit with a monophasic product, not only after a change of code, and last,
        // when the rates it may need are in the item.
        if (mostra) CalculaICMSMonofasico();
    }
}

// ---- Product check, stock location and goods ----

bool TF_Nota_Avulsa_Detalhe_Item::ValidaProdutoServico() {
    // Checks that the entered code exists and sets or clears SEQUENCIAL_PRODUTO to match. It reads
    // the dataset fields, so the code must already be there when it is called. Trimming makes a
    // code of blanks count as empty.
    const QString produto = Campo("CODIGO_PRODUTO")->AsString().trimmed();
    const QString material = Campo("CODIGO_MATERIAL")->AsString().trimmed();
    // With neither code filled there is no message, but the false result still makes
    // DBE_CodigoExit abort.
    if (produto.isEmpty() && material.isEmpty()) return false;
    auto Q = std::make_unique<data::Query>(&Data_Base());
    // One query covers both kinds of entry. The materials are limited to type "S", the same limit
    // as in the service search, so the material code of ordinary goods does not pass as a service.
    // The literal 1 only marks that the service exists.
    Q->SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM VELDA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :produto\n"
                                    "UNION ALL\n"
                                    "SELECT 1 FROM VELDA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :material AND TIPO_MATERIAL = 'S'"));
    Q->ParamByName(QStringLiteral("produto"))->SetAsString(produto);
    // An empty material is bound as null, which equals nothing in SQL, so that half of the union
    // returns no row. A filled one is passed as the field's own value rather than as trimmed text.
    Q->ParamByName(QStringLiteral("material"))->SetValue(material.isEmpty() ? QVariant() : Campo("CODIGO_MATERIAL")->Value());
    Q->Open();
    const bool servico = Campo("TIPO")->AsString() == QLatin1String("S");
    if (Q->IsEmpty()) {
        ui::MessageDlg(servico ? QStringLiteral("Código de serviço inexistente. Por favor informe um serviço válido!")
                               : QStringLiteral("Código de produto inexistente. Por favor informe um produto válido!"),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        // The focus goes back to the code so that it can be corrected, but only if the control can
        // take it, since the check may run while the edit is not available.
        if (DBE_Codigo->CanFocus()) DBE_Codigo->SetFocus();
        return false;
    }
    // A service has no product key, so the field is emptied and the marker 1 from the query is not
    // stored as one. This also removes the key left by a product entered earlier in the same item.
    if (servico)
        Campo("SEQUENCIAL_PRODUTO")->Clear();
    else
        Campo("SEQUENCIAL_PRODUTO")->SetValue(Q->Fields(0)->Value());
    return true;
}
