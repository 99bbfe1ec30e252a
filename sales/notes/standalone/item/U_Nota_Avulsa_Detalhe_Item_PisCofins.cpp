// Item detail of a typed note: the PIS/COFINS proposal of method B, the base-deduction flags and the
// IPI, PIS and COFINS situation edits.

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

// The four sources of the proposal by rule, the first row kept; nothing unless the installation works
// with method B.
const char* const kSqlMetodoB =
    "SELECT R.REGRA, R.CONSUMIDOR_FINAL, R.CODIGO_SITUACAO_PIS_COFINS, NVL(R.ALIQUOTA_PIS, 0) ALIQUOTA_PIS,\n"
    "       NVL(R.ALIQUOTA_COFINS, 0) ALIQUOTA_COFINS, R.ID_NATUREZA_RECEITA_PIS_COFINS, R.ID_OBSERVACAO_PIS_COFINS,\n"
    "       S.CODIGO_TIPO_TRIBUTACAO, E.CODIGO_EMPRESA, E.DEDUZ_ICMS_PIS, E.DEDUZ_ICMS_COFINS\n"
    "  FROM (SELECT * FROM (\n"
    "        SELECT 1 REGRA, 0 CONSUMIDOR_FINAL, C.CODIGO_SITUACAO_PIS_COFINS, C.ALIQUOTA_PIS, C.ALIQUOTA_COFINS,\n"
    "               C.ID_NATUREZA_RECEITA_PIS_COFINS, C.ID_OBSERVACAO_PIS_COFINS\n"
    "          FROM VELDA_FIS.CLASSIFICACAO_FISCAL_CLIENTE C\n"
    "         WHERE C.CODIGO_CLIENTE = :codigo_cliente AND C.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal\n"
    "        UNION ALL\n"
    "        SELECT 2, 1, F.CODIGO_SITUACAO_PIS_COFINS, F.ALIQUOTA_PIS, F.ALIQUOTA_COFINS,\n"
    "               F.ID_NATUREZA_RECEITA_PIS_COFINS, F.ID_OBSERVACAO_PIS_COFINS\n"
    "          FROM VELDA_FIS.CLASSIFICACAO_FISCAL_PC_FISICA F\n"
    "         WHERE F.CODIGO_NATUREZA_OPERACAO = :sequencial_natureza_operacao\n"
    "           AND F.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal\n"
    "           AND EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE CL, VELDA_VEN.ENTIDADE EN WHERE EN.ID_ENTIDADE = CL.ID_ENTIDADE\n"
    "                          AND CL.CODIGO_CLIENTE = :codigo_cliente\n"
    "                          AND (NVL(CL.CONSUMIDOR_FINAL, 0) = 1 OR EN.TIPO_ENTIDADE = 'F'))\n"
    "        UNION ALL\n"
    "        SELECT 3, 0, P.CODIGO_SITUACAO_PIS_COFINS, P.ALIQUOTA_PIS, P.ALIQUOTA_COFINS,\n"
    "               P.ID_NATUREZA_RECEITA_PIS_COFINS, P.ID_OBSERVACAO_PIS_COFINS\n"
    "          FROM VELDA_FIS.CLASSIFICACAO_FISCAL_PC P\n"
    "         WHERE P.CODIGO_NATUREZA_OPERACAO = :sequencial_natureza_operacao\n"
    "           AND P.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal\n"
    "           AND NOT EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE CL, VELDA_VEN.ENTIDADE EN WHERE EN.ID_ENTIDADE = CL.ID_ENTIDADE\n"
    "                              AND CL.CODIGO_CLIENTE = :codigo_cliente\n"
    "                              AND (NVL(CL.CONSUMIDOR_FINAL, 0) = 1 OR EN.TIPO_ENTIDADE = 'F'))\n"
    "        UNION ALL\n"
    "        SELECT 4, CASE WHEN F.FINAL = 1 THEN 1 ELSE 0 END,\n"
    "               CASE WHEN F.FINAL = 1 THEN CF.CODIGO_SITUACAO_PC_FISICA ELSE CF.CODIGO_SITUACAO_PIS_COFINS END,\n"
    "               CASE WHEN F.FINAL = 1 THEN CF.ALIQUOTA_PIS_FISICA ELSE CF.ALIQUOTA_PIS END,\n"
    "               CASE WHEN F.FINAL = 1 THEN CF.ALIQUOTA_COFINS_FISICA ELSE CF.ALIQUOTA_COFINS END,\n"
    "               CASE WHEN F.FINAL = 1 THEN CF.ID_NATUREZA_RECEITA_PC_FISICA ELSE CF.ID_NATUREZA_RECEITA_PIS_COFINS END,\n"
    "               CASE WHEN F.FINAL = 1 THEN CF.ID_OBSERVACAO_PC_FISICA ELSE CF.ID_OBSERVACAO_PIS_COFINS END\n"
    "          FROM VELDA_FIS.CLASSIFICACAO_FISCAL CF,\n"
    "               (SELECT CASE WHEN EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE CL, VELDA_VEN.ENTIDADE EN\n"
    "                                          WHERE EN.ID_ENTIDADE = CL.ID_ENTIDADE AND CL.CODIGO_CLIENTE = :codigo_cliente\n"
    "                                            AND (NVL(CL.CONSUMIDOR_FINAL, 0) = 1 OR EN.TIPO_ENTIDADE = 'F'))\n"
    "                       THEN 1 ELSE 0 END FINAL FROM DUAL) F\n"
    "         WHERE CF.ID_CLASSIFICACAO_FISCAL = :id_classificacao_fiscal)) R\n"
    "  LEFT JOIN VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S ON S.CODIGO_SITUACAO_PIS_COFINS = R.CODIGO_SITUACAO_PIS_COFINS\n"
    "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :codigo_empresa\n"
    "  JOIN VELDA.CONFIG_VELDA CV ON CV.METODO_PIS_COFINS = 'METODO_B'\n"
    " ORDER BY R.REGRA";

}  // namespace

// Proposes the item's PIS and COFINS situation, rates, revenue nature and observation from the
// fiscal classification tables. It applies only under method B and not to complementary notes. A
// usable row fills the fields and runs the two exit handlers. A product without classification, or
// a row without a situation, shows a message, clears the proposal and aborts. If no row comes back
// and the item is not an unclassified product, the method ends quietly and the fields keep their
// values.
void TF_Nota_Avulsa_Detalhe_Item::parametros_pis_cofins_metodo_b() {
    if (metodo_pis_cofins != QLatin1String("METODO_B") || v_nota_complementar != 0) return;
    data::Dataset& nota = Nota();
    data::Query& Q = Q_parametros_pis_cofins;
    // 1.
    Q.Close();
    // The query offers up to four rules: 1 for the customer, 2 for the operation when the customer
    // is a final consumer or a natural person, 3 for the operation with other customers, and 4 for
    // the classification's own default. Rules 2 and 3 exclude each other through the same customer
    // test. The join on the configuration returns no rows unless method B is set in the database
    // too.
    Q.SQL().SetText(QLatin1String(kSqlMetodoB));
    Q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(F_Nota_Avulsa->EmpresaSelecionada());
    Q.ParamByName(QStringLiteral("sequencial_natureza_operacao"))->SetValue(Campo("CODIGO_NATUREZA_OPERACAO")->Value());
    Q.ParamByName(QStringLiteral("codigo_cliente"))->SetValue(nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Q.ParamByName(QStringLiteral("id_classificacao_fiscal"))->SetValue(Campo("ID_CLASSIFICACAO_FISCAL")->Value());
    // 2.
    Q.Open();
    // The query is a member and outlives this method, so the guard closes it on each way out after
    // opening, including the exception behind Abort. Errors from closing are swallowed because a
    // destructor that throws would end the program.
    struct Fecha {
        data::Query& q;
        ~Fecha() {
            try {
                q.Close();
            } catch (...) {
            }
        }
    } fecha{Q};
    const bool classificada = !Campo("ID_CLASSIFICACAO_FISCAL")->AsString().isEmpty();
    // Only the first row is looked at, and rows come ordered by rule, so the most specific one
    // decides. If the customer's row exists with a blank situation, the user is stopped with the
    // message for rule 1 even when the classification's default row is complete.
    const bool comSituacao = !Q.IsEmpty() && !Q.FieldByName(QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"))->AsString().isEmpty();
    // 3.
    if (comSituacao && classificada) {
        // One situation code serves both taxes, while the rates are kept apart.
        const QVariant situacao = Q.FieldByName(QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"))->Value();
        Campo("SITUACAO_TRIBUTARIA_PIS")->SetValue(situacao);
        Campo("SITUACAO_TRIBUTARIA_COFINS")->SetValue(situacao);
        Define("ALIQUOTA_PERCENTUAL_PIS", Q.FieldByName(QStringLiteral("ALIQUOTA_PIS"))->AsFloat());
        Define("ALIQUOTA_PERCENTUAL_COFINS", Q.FieldByName(QStringLiteral("ALIQUOTA_COFINS"))->AsFloat());
        Campo("ID_NATUREZA_RECEITA_PIS_COFINS")->SetValue(Q.FieldByName(QStringLiteral("ID_NATUREZA_RECEITA_PIS_COFINS"))->Value());
        Campo("ID_OBSERVACAO_PIS_COFINS")->SetValue(Q.FieldByName(QStringLiteral("ID_OBSERVACAO_PIS_COFINS"))->Value());
        // The handlers look up the descriptions and run the situation rules from the fields, so
        // they must come after the values above are in place. Both situations are already set when
        // the first handler runs, so the rules do not see a half-updated pair. Outside edit mode
        // they return without doing anything.
        DBE_CST_PIS2Exit();
        DBE_CST_COFINS2Exit();
        return;
    }
    // 4.
    auto limpa = [this] {
        // Used before both aborts, so a proposal made for an earlier product or operation does not
        // stay on the item.
        for (const char* c : {"SITUACAO_TRIBUTARIA_PIS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
                              "DESCRICAO_SITUACAO_PIS", "ID_NATUREZA_RECEITA_PIS_COFINS", "SITUACAO_TRIBUTARIA_COFINS"})
            Campo(c)->Clear();
    };
    // Only products are required to have a fiscal classification; a service without one passes
    // this check.
    if (!classificada && EhProduto()) {
        ui::MessageDlg(QStringLiteral("Classificação Fiscal não informada para o produto selecionado, deve ser informada no "
                                      "Cadastro do produto! Verifique também se o almoxarifado padrão está preenchido!"),
                       ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        // The remembered product is replaced and the fields are cleared before Abort, since
        // nothing after it is executed.
        old_produto = QStringLiteral("0");
        limpa();
        rtl::Abort();
    }
    // Here a rule was found but its registration is incomplete. The rule number selects the
    // wording, so that the message names the place where the situation has to be filled in.
    if (!Q.IsEmpty() && !comSituacao) {
        const QString classe = Campo("ID_CLASSIFICACAO_FISCAL")->AsString();
        const QString cfop = Campo("CODIGO_NATUREZA_OPERACAO")->AsString();
        // Both values come from the same first row that was judged above, so the message describes
        // the rule that really applied.
        const int regra = Q.FieldByName(QStringLiteral("REGRA"))->AsInteger();
        const int consumidor = Q.FieldByName(QStringLiteral("CONSUMIDOR_FINAL"))->AsInteger();
        QString texto;
        ui::TMsgDlgType tipo = ui::mtWarning;
        if (regra == 1) {
            texto = QStringLiteral("O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro classificação fiscal: ") +
                    classe + QStringLiteral("na Aba \"Clientes\" para o cliente: ") +
                    nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString();
            // Rules 1 and 2 are shown as information; rules 3 and 4 keep the warning type set at
            // the start.
            tipo = ui::mtInformation;
        } else if (regra == 2) {
            texto = QStringLiteral("O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro classificação fiscal: ") +
                    classe + QStringLiteral("na Aba (PIS/COFINS - Consumidor Final/Pessoa Física) para variação por cfop: ") + cfop;
            tipo = ui::mtInformation;
        } else if (regra == 3) {
            texto = QStringLiteral("O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro de classificação fiscal: ") +
                    classe + QStringLiteral(" para variação por cfop: ") + cfop;
        } else if (consumidor != 0) {
            texto = QStringLiteral("O Código da situação tributária para (PIS/COFINS - Consumidor Final/Pessoa Física) deve ser "
                                   "preenchido no cadastro de classificação fiscal: ") +
                    classe;
        } else {
            texto = QStringLiteral("O Código da situação tributária para PIS/COFINS deve ser preenchido no cadastro de classificação fiscal: ") +
                    classe;
        }
        ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
        limpa();
        old_produto = QStringLiteral("0");
        // The remembered operation is reset along with the product because rules 2 and 3 depend on
        // it as well.
        old_cfop = QStringLiteral("0");
        rtl::Abort();
    }
}

// Loads two sets of flags that say whether ICMS and FECP are deducted from the PIS and COFINS
// bases: one set from the company, one from the ICMS group of the product. All nine are zeroed
// first, so a missing row means no deduction and nothing is left from the previous item. The flags
// are only stored here; no base is calculated.
void TF_Nota_Avulsa_Detalhe_Item::CarregaDeducoesBasePisCofins() {
    // 1.
    for (int* f : {&v_empresa_deduz_icms_pis, &v_empresa_deduz_icms_cofins, &v_empresa_deduz_fecp_base_pis,
                   &v_empresa_deduz_fecp_base_cofins, &v_grupo_icms_possui_excecao_base_pis_cofins,
                   &v_grupo_icms_deduz_icms_base_pis, &v_grupo_icms_deduz_icms_base_cofins, &v_grupo_icms_deduz_fecp_base_pis,
                   &v_grupo_icms_deduz_fecp_base_cofins})
        *f = 0;
    data::Dataset& nota = Nota();
    // 2.
    auto E = std::make_unique<data::Query>(&Data_Base());
    // Null flags count as 0. The short aliases are local to this query and do not match those of
    // the group query below: here C is COFINS and D is PIS.
    E->SQL().SetText(QStringLiteral("SELECT NVL(DEDUZ_ICMS_PIS, 0) A, NVL(DEDUZ_ICMS_COFINS, 0) B, NVL(DEDUZ_FECP_BASE_COFINS, 0) C,\n"
                                    "       NVL(DEDUZ_FECP_BASE_PIS, 0) D FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa"));
    E->ParamByName(QStringLiteral("empresa"))->SetValue(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    E->Open();
    if (!E->IsEmpty()) {
        v_empresa_deduz_icms_pis = E->FieldByName(QStringLiteral("A"))->AsInteger();
        v_empresa_deduz_icms_cofins = E->FieldByName(QStringLiteral("B"))->AsInteger();
        // FECP comes with COFINS before PIS here, the reverse of the group query, so the aliases
        // must not be copied from one block to the other.
        v_empresa_deduz_fecp_base_cofins = E->FieldByName(QStringLiteral("C"))->AsInteger();
        v_empresa_deduz_fecp_base_pis = E->FieldByName(QStringLiteral("D"))->AsInteger();
    }
    // 3.
    const QVariant uf = BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("UF"), QStringLiteral("CODIGO_CLIENTE"),
                                        nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    // The customer gives the state and the state gives the region code, which is what the group
    // items use as their destination.
    const QVariant regiao =
        BuscaValorCampo(QStringLiteral("VELDA_MAT.ESTADO"), QStringLiteral("CODIGO_REGIAO_UF"), QStringLiteral("UF"), uf);
    // 4.
    auto G = std::make_unique<data::Query>(&Data_Base());
    // As in the ad-rem load, the search goes through the material, so the group may belong to
    // another product of the same material. The row is chosen by destination and order category,
    // not by tax situation, and the first one returned is used.
    G->SQL().SetText(QStringLiteral(
        "SELECT NVL(I.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) A, NVL(I.DEDUZ_ICMS_BASE_PIS, 0) B, NVL(I.DEDUZ_ICMS_BASE_COFINS, 0) C,\n"
        "       NVL(I.DEDUZ_FECP_BASE_PIS, 0) D, NVL(I.DEDUZ_FECP_BASE_COFINS, 0) E\n"
        "  FROM VELDA_VEN.ITEM_GRUPO_ICMS I, VELDA_VEN.PRODUTO P, VELDA_VEN.PRODUTO PR, VELDA_MAT.MATERIAL MA\n"
        " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS\n"
        "   AND PR.CODIGO_MATERIAL = MA.CODIGO_MATERIAL AND MA.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
        "   AND PR.CODIGO_PRODUTO = :produto AND I.DESTINO = :regiao AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"));
    G->ParamByName(QStringLiteral("produto"))->SetAsString(Campo("CODIGO_PRODUTO")->AsString());
    G->ParamByName(QStringLiteral("regiao"))->SetAsString(regiao.toString());
    G->ParamByName(QStringLiteral("categoria"))->SetValue(nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    G->Open();
    // Without a group row the group flags stay at 0, while the company flags loaded above remain
    // valid.
    if (G->IsEmpty()) return;
    // The exception flag is kept beside the four group flags, which are loaded whether or not it
    // is set.
    v_grupo_icms_possui_excecao_base_pis_cofins = G->FieldByName(QStringLiteral("A"))->AsInteger();
    v_grupo_icms_deduz_icms_base_pis = G->FieldByName(QStringLiteral("B"))->AsInteger();
    v_grupo_icms_deduz_icms_base_cofins = G->FieldByName(QStringLiteral("C"))->AsInteger();
    // In this query D is PIS and E is COFINS.
    v_grupo_icms_deduz_fecp_base_pis = G->FieldByName(QStringLiteral("D"))->AsInteger();
    v_grupo_icms_deduz_fecp_base_cofins = G->FieldByName(QStringLiteral("E"))->AsInteger();
}

// ---- Situation edits ----

void TF_Nota_Avulsa_Detalhe_Item::RegrasSituacao() {
    // The arguments go in as ICMS, IPI, COFINS and PIS. COFINS comes before PIS, and as all four
    // are strings the compiler would not notice a swap.
    verifica_situacao(Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), Campo("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                      Campo("SITUACAO_TRIBUTARIA_COFINS")->AsString(), Campo("SITUACAO_TRIBUTARIA_PIS")->AsString());
}

// Refreshes the IPI description from the code in the item and then applies the situation rules.
// Outside edit mode it returns at once, so merely leaving the edit while browsing does not write
// to the record. The lookup is limited to rows with OPERACAO 'S'.
void TF_Nota_Avulsa_Detalhe_Item::DBE_CST_IPIExit() {
    if (!Editando()) return;
    Campo("DESCRICAO_SITUACAO_IPI")
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.SITUACAO_TRIBUTARIA_IPI"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_SITUACAO_IPI"), Campo("SITUACAO_TRIBUTARIA_IPI")->Value(),
                                   QStringLiteral("OPERACAO = 'S'")));
    RegrasSituacao();
}

// Also called by parametros_pis_cofins_metodo_b after it has filled the fields. Unlike
// DBE_CST_PISExit, it does not reject an unknown code or copy it to COFINS, so the two taxes can
// be given different situations through this edit.
void TF_Nota_Avulsa_Detalhe_Item::DBE_CST_PIS2Exit() {
    if (!Editando()) return;
    Campo("DESCRICAO_SITUACAO_PIS")
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), Campo("SITUACAO_TRIBUTARIA_PIS")->Value(),
                                   QStringLiteral("OPERACAO = 'S'")));
    RegrasSituacao();
}

// The COFINS counterpart, reading the same table because PIS and COFINS share one list of
// situations. It too is called by the method B proposal, after the PIS handler.
void TF_Nota_Avulsa_Detalhe_Item::DBE_CST_COFINS2Exit() {
    if (!Editando()) return;
    Campo("DESCRICAO_SITUACAO_COFINS")
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"), Campo("SITUACAO_TRIBUTARIA_COFINS")->Value(),
                                   QStringLiteral("OPERACAO = 'S'")));
    RegrasSituacao();
}

// The strict variant: the code must exist, and it is then used for COFINS as well. The checks end
// in an abort when they fail, so the situation rules run only with a known code or an empty one.
void TF_Nota_Avulsa_Detalhe_Item::DBE_CST_PISExit() {
    if (!Editando()) return;
    const QString codigo = Campo("SITUACAO_TRIBUTARIA_PIS")->AsString();
    // An empty code is accepted. It skips the lookup and the copy to COFINS, but the situation
    // rules still run.
    if (!codigo.isEmpty()) {
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText(QStringLiteral("SELECT DESCRICAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :codigo"));
        Q->ParamByName(QStringLiteral("codigo"))->SetAsString(codigo);
        Q->Open();
        if (Q->IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Situação Tributária não cadastrada!"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            // Focus goes back to the edit before Abort, because Abort leaves the method. The
            // CanFocus test avoids focusing a control that cannot take it at that moment.
            if (DBE_CST_PIS->CanFocus()) DBE_CST_PIS->SetFocus();
            rtl::Abort();
        }
        Campo("DESCRICAO_SITUACAO_PIS")->SetValue(Q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        // Copied only after the code has been found, so an unknown PIS code does not reach COFINS.
        Campo("SITUACAO_TRIBUTARIA_COFINS")->SetAsString(codigo);
    }
    RegrasSituacao();
    // Runs after the situation rules so that it sees the rate edit in its latest state. If the
    // edit is disabled, the focus is not moved.
    if (DBE_Aliquota_PIS->Enabled() && DBE_Aliquota_PIS->CanFocus()) DBE_Aliquota_PIS->SetFocus();
}
