// The lookup catalogue of the third-generation import screen.

#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "core/U_Arquivos.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Preview.h"
#include "platform/report/Report.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/xml/U_RegraImpostoEntrada.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// ---- The lookup catalogue ----

QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::abrePesquisaCodigo(int tipo) {
    // The second generation's catalogue ends at kind 9, the first's at kind 7.
    if (tipo < 0 || tipo > (primeiraGeracao_ ? 7 : segundaGeracao_ ? 9 : 10)) return QString();
    // The mapped material of the current grid row, which kinds 5, 7, 8 and 10 bind as
    // :CODIGO_MATERIAL. The Active and IsEmpty tests come first so that the field is not read
    // without a row; in that case the text stays empty.
    const QString material = RxMemoryData.Active() && !RxMemoryData.IsEmpty()
                                 ? RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString()
                                 : QString();
    // Only kind 1 uses this, as the :CATEGORIA of its exception lookup.
    const double categoria = TextoParaNumero(edt_CategoriaEntrada->Text(), 0);
    // Names and values to bind for the statement in sql. The names carry no colon and must match
    // the placeholders, so each branch below adds a value together with the text that needs it.
    ValoresPesquisa valores;
    QString sql;
    // Handed to executaPesquisaGlobal with the statement. It stays 2 except for the three-column
    // material list without orders, which sets 3.
    int campo = 2;
    // There is no default branch: the range test at the top limits tipo to 0 through 10, and each
    // of those has a case. A new kind needs both a case here and a higher limit there.
    switch (tipo) {
        case 0: {
            const QStringList ordens = OrdensListadas();
            if (ordens.isEmpty() && segundaGeracao_) {
                // The second generation has no import product code and no occurrence reports.
                sql = QStringLiteral("SELECT M.CODIGO_MATERIAL \"Código\", M.NOME \"Descrição\"\n"
                                     "  FROM VELDA_MAT.V_MATERIAL M\n"
                                     " WHERE M.SITUACAO = 'D'\n"
                                     " ORDER BY M.CODIGO_MATERIAL");
            } else if (ordens.isEmpty()) {
                // The text stops at the WHERE clause, without an ORDER BY, because one more
                // condition may still be appended.
                sql = QStringLiteral(
                    "SELECT M.CODIGO_MATERIAL \"Código Material\", M.CODIGO_PRODUTO_IMPORTACAO \"Código Produto\", M.NOME \"Descrição\"\n"
                    "  FROM VELDA_MAT.V_MATERIAL M\n"
                    " WHERE M.SITUACAO = 'D'");
                // Zero stands for "no occurrence report". The row test precedes the field read, so
                // an empty RxMemoryBO also ends up as zero.
                const double boletim = solicita_boletim_ocorrencia == 1 && !RxMemoryBO.IsEmpty()
                                           ? RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AsFloat()
                                           : 0;
                // Only a positive id narrows the list; otherwise all materials in situation 'D'
                // remain.
                if (boletim > 0) {
                    // A subselect rather than a join, so a material with several products in the
                    // report still appears once.
                    sql += QStringLiteral(
                        "\n   AND M.CODIGO_MATERIAL IN (SELECT P.CODIGO_MATERIAL FROM VELDA_VEN.PRODUTO P, VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B\n"
                        "                              WHERE B.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                        "                                AND B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV)");
                    // Bound only in this branch, since the placeholder exists only when the
                    // condition was added.
                    valores.push_back({QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), boletim});
                }
                // Has to come after the optional condition, which belongs to the WHERE clause.
                sql += QStringLiteral("\n ORDER BY M.CODIGO_MATERIAL");
                // Here the description is the third column, behind the import product code.
                campo = 3;
            } else {
                // Each order becomes its own bound parameter. With the two orders 2024/15 and
                // 2024/16, nomes joins to ":OC0, :OC1" and valores receives OC0 and OC1. The
                // entries must have the form year/number, because the IN compares them with that
                // concatenation; the cut to 15 characters affects only the displayed key.
                QStringList nomes;
                for (int i = 0; i < ordens.size(); ++i) {
                    nomes << QStringLiteral(":OC%1").arg(i);
                    valores.push_back({QStringLiteral("OC%1").arg(i), ordens[i]});
                }
                // The orders' materials first, then every material with no order key.
                sql = QStringLiteral(
                          "SELECT \"Código\", \"Ordem Compra\", \"Descrição\" FROM (\n"
                          "SELECT M.CODIGO_MATERIAL \"Código\", SUBSTR(I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA, 1, 15) \"Ordem Compra\",\n"
                          "       M.NOME \"Descrição\", 0 GRUPO\n"
                          "  FROM VELDA_MAT.ITEM_COMPRA I, VELDA_MAT.V_MATERIAL M\n"
                          " WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND M.SITUACAO = 'D'\n"
                          "   AND I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA IN (") +
                      nomes.join(QStringLiteral(", ")) +
                      QStringLiteral(")\n"
                                     "UNION ALL\n"
                                     "SELECT M.CODIGO_MATERIAL, NULL, M.NOME, 1 FROM VELDA_MAT.V_MATERIAL M WHERE M.SITUACAO = 'D'\n"
                                     ") X ORDER BY GRUPO, \"Ordem Compra\", \"Código\"");
            }
            // UNION ALL removes nothing, so a material on two of the orders is listed three times:
            // twice in GRUPO 0 with its order, and once in GRUPO 1 without one.
            break;
        }
        // Lists the natures of operation for entry. Besides building the statement, this kind
        // updates the member codigo_fornecedor, so the steps have an order: find the supplier,
        // call montaRegraCFOP, then choose between the rule's statement and the general one.
        case 1: {
            // The supplier of the document, by the emitter's CNPJ: the entity's, or for the second
            // generation the supplier's own CGC (none found is supplier 0).
            data::Query f(&Data_Base());
            if (segundaGeracao_)
                f.SQL().SetText(QStringLiteral("SELECT F.CODIGO_FORNECEDOR, F.UF FROM VELDA_MAT.FORNECEDOR F WHERE F.CGC = :CPF_CNPJ\n"
                                               " ORDER BY F.CODIGO_FORNECEDOR"));
            else
                f.SQL().SetText(QStringLiteral("SELECT F.CODIGO_FORNECEDOR, F.UF FROM VELDA_MAT.FORNECEDOR F, VELDA_VEN.ENTIDADE E\n"
                                               " WHERE E.ID_ENTIDADE = F.ID_ENTIDADE AND E.CPF_CNPJ = :CPF_CNPJ"));
            // Both variants of the statement use the same parameter name, so one binding serves
            // either.
            f.ParamByName(QStringLiteral("CPF_CNPJ"))->SetAsString(CNPJEmitente);
            f.Open();
            // Only the first row counts; the second generation's ORDER BY makes that the lowest
            // supplier code. When nothing is found outside the second generation,
            // codigo_fornecedor keeps its earlier value.
            if (!f.IsEmpty())
                codigo_fornecedor = f.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat();
            else if (segundaGeracao_)
                codigo_fornecedor = 0;
            // Empty when no supplier was found, which later counts as a state different from the
            // company's.
            const QString ufFornecedor = f.IsEmpty() ? QString() : f.FieldByName(QStringLiteral("UF"))->AsString();
            // Called once codigo_fornecedor is settled and before ExisteRegraNFE and
            // SQLRegraCFOPNFE are read.
            montaRegraCFOP();
            // The rule's statement replaces the general list entirely. This break leaves the
            // switch with valores still empty, so SQLRegraCFOPNFE runs without bound values.
            if (ExisteRegraNFE) {
                sql = SQLRegraCFOPNFE;
                break;
            }
            // Three scalar subselects over DUAL always yield exactly one row, even for an unknown
            // category or company, so the fields are read below without an IsEmpty test.
            data::Query e(&Data_Base());
            e.SQL().SetText(QStringLiteral(
                "SELECT (SELECT C.PERMITIR_TRANSP_INTERESTADUAL FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
                "         WHERE C.SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA) PERMITIR_TRANSP_INTERESTADUAL,\n"
                "       (SELECT COUNT(*) FROM VELDA_MAT.CATEGORIA_EXCECAO_UF_CFOP X\n"
                "         WHERE X.SEQUENCIAL_CATEGORIA_NOTA_ENT = :CATEGORIA AND X.UF = :UF) EXCECOES,\n"
                "       (SELECT EM.UF FROM VELDA_FIS.EMPRESA EM WHERE EM.CODIGO_EMPRESA = :CODIGO_EMPRESA) UF_EMPRESA\n"
                "  FROM DUAL"));
            // Exceptions are looked up for the recipient's state, whereas the in-state test
            // further down compares the supplier's state with the company's.
            e.ParamByName(QStringLiteral("UF"))->SetAsString(UfDestinatario);
            e.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
            // :CATEGORIA occurs twice in the text and is set once, by name.
            e.ParamByName(QStringLiteral("CATEGORIA"))->SetAsFloat(categoria);
            e.Open();
            // The second generation knows no interstate exception.
            const bool excecao = !segundaGeracao_ && e.FieldByName(QStringLiteral("PERMITIR_TRANSP_INTERESTADUAL"))->AsInteger() == 1 &&
                                 e.FieldByName(QStringLiteral("EXCECOES"))->AsInteger() > 0;
            sql = QStringLiteral("SELECT N.CODIGO_NATUREZA_OPERACAO \"Código\", N.DESCRICAO \"Descrição\"\n"
                                 "  FROM VELDA_MAT.NATUREZA_OPERACAO N\n"
                                 " WHERE N.OPERACAO = 'E'");
            // With an exception in force the TIPO_NATUREZA condition is left out, so natures of
            // every type are offered.
            if (!excecao) {
                sql += QStringLiteral("\n   AND N.TIPO_NATUREZA = :TIPO_NATUREZA");
                // A supplier in SP and a company in SP give 'DE'; a supplier in MG and a company
                // in SP give 'FE'. An unknown supplier has an empty state, so against a company in
                // SP it also gives 'FE'.
                const bool mesmoEstado = ufFornecedor == e.FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
                valores.push_back({QStringLiteral("TIPO_NATUREZA"), mesmoEstado ? QStringLiteral("DE") : QStringLiteral("FE")});
            }
            break;
        }
        // Kinds 2, 3, 4 and 6 bind nothing, so their lists do not depend on the current item.
        case 2:
            sql = QStringLiteral("SELECT CODIGO_SITUACAO_TRIBUTARIA \"Código\", DESCRICAO \"Descrição\"\n"
                                 "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA ORDER BY CODIGO_SITUACAO_TRIBUTARIA");
            break;
        // Unlike kind 2, this list and the next are restricted to OPERACAO 'E', as the natures of
        // kind 1 are.
        case 3:
            sql = QStringLiteral("SELECT CODIGO_SITUACAO_IPI \"Código\", DESCRICAO \"Descrição\"\n"
                                 "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E' ORDER BY CODIGO_SITUACAO_IPI");
            break;
        case 4:
            sql = QStringLiteral("SELECT CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\"\n"
                                 "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' ORDER BY CODIGO_SITUACAO_PIS_COFINS");
            break;
        // Offers only warehouses of the current company that have a stock row for the material.
        // The row's existence is enough, its quantity is not examined, and EXISTS keeps a
        // warehouse with several rows from repeating.
        case 5:
            sql = QStringLiteral("SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\"\n"
                                 "  FROM VELDA_MAT.V_ALMOXARIFADO A\n"
                                 " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                                 "   AND EXISTS (SELECT 1 FROM VELDA_MAT.ESTOQUE E\n"
                                 "                WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL)\n"
                                 " ORDER BY A.CODIGO_ALMOXARIFADO");
            valores = {{QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa}, {QStringLiteral("CODIGO_MATERIAL"), material}};
            break;
        case 6:
            sql = QStringLiteral("SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\"\n"
                                 "  FROM VELDA_MAT.FORNECEDOR ORDER BY CODIGO_FORNECEDOR");
            break;
        // Only units registered as conversion targets of the material appear; a material without
        // conversions gives an empty list.
        case 7:
            sql = QStringLiteral("SELECT U.CODIGO_UNIDADE_MEDIDA \"Código\", U.DESCRICAO \"Descrição\"\n"
                                 "  FROM VELDA_MAT.UNIDADE_MEDIDA U\n"
                                 " WHERE U.CODIGO_UNIDADE_MEDIDA IN (SELECT C.UNIDADE_MEDIDA_CONVERSAO FROM VELDA_MAT.CONVERSAO_UNIDADE C\n"
                                 "                                    WHERE C.CODIGO_MATERIAL = :CODIGO_MATERIAL)\n"
                                 " ORDER BY U.CODIGO_UNIDADE_MEDIDA");
            valores = {{QStringLiteral("CODIGO_MATERIAL"), material}};
            break;
        // PERMITE_TODAS_CONTAS_CONSUMO = 1 opens all accounts, even if the group has its own. With
        // the flag 0 or null, a group with an account offers just that one, and a group without
        // offers those in GRUPO_OBJETO_EMPENHO. In each case the account must be active and of
        // type 'D' or 'I'.
        case 8:
            // The consumption accounts the material's group allows.
            sql = QStringLiteral(
                "SELECT DISTINCT E.CODIGO_EMPENHO \"Conta Contábil\", E.DESCRICAO \"Descrição\"\n"
                "  FROM VELDA_GER.EMPENHO E, VELDA_GER.GRUPO_EMPENHO G, VELDA_MAT.V_MATERIAL M, VELDA_MAT.GRUPO GR\n"
                " WHERE G.SEQUENCIAL_GRUPO_EMPENHO = E.SEQUENCIAL_GRUPO_EMPENHO AND E.ATIVO = 1 AND G.TIPO IN ('D', 'I')\n"
                "   AND M.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
                "   AND GR.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND GR.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
                "   AND ((GR.CODIGO_EMPENHO IS NOT NULL AND NVL(GR.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0\n"
                "         AND E.CODIGO_EMPENHO = GR.CODIGO_EMPENHO)\n"
                "     OR (GR.CODIGO_EMPENHO IS NULL AND NVL(GR.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0\n"
                "         AND E.CODIGO_EMPENHO IN (SELECT GO.CODIGO_EMPENHO FROM VELDA_MAT.GRUPO_OBJETO_EMPENHO GO\n"
                "                                   WHERE GO.CODIGO_FAMILIA = GR.CODIGO_FAMILIA AND GO.CODIGO_GRUPO = GR.CODIGO_GRUPO))\n"
                "     OR GR.PERMITE_TODAS_CONTAS_CONSUMO = 1)");
            valores = {{QStringLiteral("CODIGO_MATERIAL"), material}};
            break;
        case 9: {
            // The base list is tied to the database login: USER must match the USERNAME of an
            // employee linked to the cost object.
            sql = QStringLiteral(
                "SELECT O.CODIGO_OBJETO_CUSTO \"Código\", O.DESCRICAO \"Descrição\"\n"
                "  FROM VELDA_GER.OBJETO_CUSTO O\n"
                " WHERE O.ATIVO = 1\n"
                "   AND O.CODIGO_OBJETO_CUSTO IN (SELECT OCF.CODIGO_OBJETO_CUSTO FROM VELDA_GER.OBJETO_CUSTO_FUNCIONARIO OCF, VELDA_RH.FUNCIONARIO F\n"
                "                                  WHERE F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO AND F.USERNAME = USER)");
            // Stays an invalid QVariant when there is no distribution row, and the account
            // restriction is then skipped.
            const QVariant conta = RxMDistribuicaoCusto.Active() && !RxMDistribuicaoCusto.IsEmpty()
                                       ? RxMDistribuicaoCusto.FieldByName(QStringLiteral("CodigoContaContabil"))->Value()
                                       : QVariant();
            // Shared by the count and by the final filter, so both work on the same set of
            // objects. Each use needs its own binding of :CONTA.
            const QString objetosDaConta = QStringLiteral(
                "SELECT CO.CODIGO_OBJETO_CUSTO FROM VELDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO, VELDA_FIS.CONTA_CONTABIL C\n"
                "                                  WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL AND C.CONTA = :CONTA");
            if (conta.isValid()) {
                data::Query c(&Data_Base());
                c.SQL().SetText(QStringLiteral("SELECT COUNT(DISTINCT CODIGO_OBJETO_CUSTO) QTDE FROM (") + objetosDaConta + QStringLiteral(") X"));
                c.ParamByName(QStringLiteral("CONTA"))->SetValue(conta);
                c.Open();
                // An account with a single configured object leaves the user's list as it is.
                if (c.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 1) {
                    // This narrows the user's list rather than replacing it. If the account has
                    // three objects and the user may use two of them, two are shown. An account
                    // with no configured objects also leaves the list unfiltered.
                    sql += QStringLiteral("\n   AND O.CODIGO_OBJETO_CUSTO IN (") + objetosDaConta + QLatin1Char(')');
                    // The earlier binding belonged to the counting query; the final statement
                    // needs the value again.
                    valores.push_back({QStringLiteral("CONTA"), conta});
                }
            }
            break;
        }
        // Customer and supplier are matched through their common ID_ENTIDADE, so these are issued
        // storage-remittance notes to the same entity that contain the material. EXISTS and
        // DISTINCT keep a note with several matching items from repeating.
        case 10:
            sql = QStringLiteral(
                "SELECT DISTINCT NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\"\n"
                "  FROM VELDA_MAT.NOTA_SAIDA NS, VELDA_VEN.CATEGORIA_PEDIDO CP, VELDA_FIN.CLIENTE C, VELDA_MAT.FORNECEDOR F\n"
                " WHERE NS.SITUACAO = 'I' AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                "   AND CP.REMESSA_ARMAZENAGEM = 1 AND C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                "   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND C.ID_ENTIDADE = F.ID_ENTIDADE\n"
                "   AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I, VELDA_VEN.PRODUTO P\n"
                "                WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                "                  AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL)\n"
                " ORDER BY NS.DATA_SAIDA");
            // Binds codFornec, not the codigo_fornecedor that kind 1 fills, so this kind does not
            // depend on kind 1 having run.
            valores = {{QStringLiteral("CODIGO_FORNECEDOR"), codFornec}, {QStringLiteral("CODIGO_MATERIAL"), material}};
            break;
    }
    // All kinds meet here: the branches only prepare sql, valores and campo, and the search runs
    // once.
    const QVariant r = executaPesquisaGlobal(sql, valores, campo);
    // An invalid result becomes an empty string, the same answer as for a kind outside the allowed
    // range, so the caller cannot tell the two apart.
    return r.isValid() ? r.toString() : QString();
}

