// The third-generation import screen's item rows: the company's material, unit and warehouse of each
// supplier item, with their checks and the conversion factor.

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
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo_Comum.h"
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

using de_para_v3::BindOrdens;

// ---- Own material, unit and warehouse of an item row ----

namespace {

// Fills the company's side of each item row in RxMemoryData: material name, units, warehouse,
// direct-application flag and conversion factor. A change of product code leads to LeMaterial,
// then verificaOrdemCompraDireta, then LeAlmoxarifadoAplicacao, in that order, because the last
// one depends on the flag the second one sets. Conversion factors arrive through
// AtualizaFatorConversao, and a changed factor recalculates the row's quantities. Several of these
// steps post the current row, so code that writes further fields must reopen editing first. The
// generation flags choose between queries, units and messages throughout.
const QString kMaterialNaoExiste = QStringLiteral("Material não existe ou está bloqueado!");

// The material's default warehouse and direct-application flag.
const QString kSqlMaterialProprio = QStringLiteral(
    "SELECT M.APLICACAO_DIRETA, M.CODIGO_ALMOXARIFADO FROM VELDA_MAT.V_MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL");

}  // namespace

// Gives the purchase orders typed in the memo, one per line, trimmed and without blank lines.
// Duplicates stay, and the position in this list is the number of the order's SQL parameter.
QStringList TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::OrdensListadas() const {
    QStringList r;
    const QStringList linhas = Memo_OrdemCompra->Lines().List();
    for (const QString& l : linhas)
        if (!l.trimmed().isEmpty()) r << l.trimmed();
    return r;
}

// Builds the condition with one parameter per listed order: two orders give " IN (:OC0, :OC1)"
// after the expression. It writes only text, so the caller sets the SQL first and then binds the
// same list with BindOrdens.
QString TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::InOrdens(data::Query& q, const QString& expressao) const {
    const QStringList ordens = OrdensListadas();
    QStringList nomes;
    for (int i = 0; i < ordens.size(); ++i) nomes << QStringLiteral(":OC%1").arg(i);
    // Without orders the condition becomes IN (NULL), which is valid SQL and matches no row; an
    // empty pair of parentheses would be a syntax error.
    if (nomes.isEmpty()) nomes << QStringLiteral("NULL");
    const QString texto = expressao + QStringLiteral(" IN (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
    Q_UNUSED(q);
    return texto;
}

// Stores in ordemCompraDireta whether the listed orders count as direct. LeAlmoxarifadoAplicacao
// reads that member, so this must run before it whenever the list may have changed.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::verificaOrdemCompraDireta() {
    const QStringList ordens = OrdensListadas();
    // Reset before the early return, so that an emptied list does not keep the answer of the
    // former one.
    ordemCompraDireta = 0;
    if (ordens.isEmpty()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT DIRETA FROM VELDA_MAT.ORDEM_COMPRA WHERE ") +
                    InOrdens(q, QStringLiteral("ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA")) +
                    QStringLiteral("\n ORDER BY ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA"));
    // The orders are compared as year, slash and number, so a memo line must be written that way,
    // such as "2024/15".
    BindOrdens(q, ordens);
    q.Open();
    // Only the first row decides: with several orders listed, it is the one with the lowest year
    // and number. Orders not found give 0.
    ordemCompraDireta = !q.IsEmpty() && q.FieldByName(QStringLiteral("DIRETA"))->AsInteger() == 1 ? 1 : 0;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::EditaItem() {
    // Leaves a row already in edit or insert as it is, so this can be called again before any
    // write, above all after a helper that may have posted.
    if (RxMemoryData.State() == data::dsBrowse) RxMemoryData.Edit();
}

// Reads the name and units of a material with SITUACAO 'D'. The purchase unit is the document's
// unit when the material has a conversion for it, else the stock unit: a document in CX for a
// material kept in UN gives CX only if that conversion exists. The document's unit comes from the
// current row, so the cursor must stand on the item concerned.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::DadosMaterial TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeMaterial(const QString& codigo,
                                                                                                         bool comBoletim) {
    data::Query q(&Data_Base());
    // The second generation matches the document's unit as printed.
    QString sql = QStringLiteral(
                      "SELECT M.NOME, M.CODIGO_UNIDADE_MEDIDA,\n"
                      "       NVL((SELECT MIN(U.CODIGO_UNIDADE_MEDIDA) FROM VELDA_MAT.UNIDADE_MEDIDA U, VELDA_MAT.CONVERSAO_UNIDADE C\n"
                      "             WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA\n"
                      "               AND U.CODIGO_UNIDADE_MEDIDA = ") +
                  (segundaGeracao_ ? QStringLiteral(":UNIDADE_DOCUMENTO") : QStringLiteral("UPPER(:UNIDADE_DOCUMENTO)")) +
                  QStringLiteral("), M.CODIGO_UNIDADE_MEDIDA) UNIDADE_COMPRA\n"
                                 "  FROM VELDA_MAT.V_MATERIAL M\n"
                                 " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND M.SITUACAO = 'D'");
    // Zero means no restriction. It becomes the occurrence report's id only if the caller asks for
    // it, the report is required and one is loaded; the material must then belong to a product of
    // that report.
    double boletim = 0;
    if (comBoletim && solicita_boletim_ocorrencia == 1 && !RxMemoryBO.IsEmpty())
        boletim = RxMemoryBO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AsFloat();
    if (boletim > 0)
        sql += QStringLiteral(
            "\n   AND M.CODIGO_MATERIAL IN (SELECT P.CODIGO_MATERIAL FROM VELDA_VEN.PRODUTO P, VELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM B\n"
            "                              WHERE B.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND B.ID_BOLETIM_OCORRENCIA_DEV = :BO)");
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(codigo);
    q.ParamByName(QStringLiteral("UNIDADE_DOCUMENTO"))->SetAsString(RxMemoryData.FieldByName(QStringLiteral("UnidadeMedida"))->AsString());
    // The parameter exists only when the extra condition was appended, so this test must stay the
    // same as the one above.
    if (boletim > 0) q.ParamByName(QStringLiteral("BO"))->SetAsFloat(boletim);
    q.Open();
    DadosMaterial d;
    // An unknown or blocked material, or one outside the report, comes back as the default
    // structure; callers test existe before using the rest.
    if (q.IsEmpty()) return d;
    d.existe = true;
    d.nome = q.FieldByName(QStringLiteral("NOME"))->AsString();
    d.unidadeEstoque = q.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString();
    d.unidadeCompra = q.FieldByName(QStringLiteral("UNIDADE_COMPRA"))->AsString();
    return d;
}

// Finds the warehouse and the direct-application flag for a material by one of several queries,
// all returning the same four columns so that the reading below is common. SEMPRE 1 tells the
// caller to accept the warehouse without comparing companies. The parameter releitura separates
// the re-read of all rows from the change of a single product.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AlmoxarifadoAplicacao
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LeAlmoxarifadoAplicacao(const QString& codigo, bool releitura) {
    const QStringList ordens = OrdensListadas();
    const QString chave = QStringLiteral("I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA");
    data::Query q(&Data_Base());
    // The second generation re-reads the rows with the product change's queries, the default warehouse's
    // company of the direct and no-order variants taken from the other warehouse table.
    const QString almoxarifadoDireta = segundaGeracao_ && !releitura ? QStringLiteral("V_ALMOXARIFADO") : QStringLiteral("ALMOXARIFADO");
    const QString almoxarifadoSemOrdem = segundaGeracao_ && releitura ? QStringLiteral("ALMOXARIFADO") : QStringLiteral("V_ALMOXARIFADO");
    // In a direct order the item's TIPO_APLICACAO rules: 'A' gives 1, 'E' gives 0, and another
    // value falls back to the material's flag. For other orders a purchase request of TIPO 2 gives
    // 1, a request of another type gives 0, and no request leaves the material's flag. That query
    // adds the material's own row with ORDEM 1, so it is used only when no order item matches.
    if (!ordens.isEmpty() && ordemCompraDireta == 1) {
        // Direct orders: the order item says how the material is applied.
        if (releitura && !segundaGeracao_)
            q.SQL().SetText(QStringLiteral(
                "SELECT CASE I.TIPO_APLICACAO WHEN 'A' THEN 1 WHEN 'E' THEN 0 ELSE M.APLICACAO_DIRETA END APLICACAO_DIRETA,\n"
                "       M.CODIGO_ALMOXARIFADO,\n"
                "       (SELECT A.CODIGO_EMPRESA FROM VELDA_MAT.V_ALMOXARIFADO A WHERE A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO) CODIGO_EMPRESA,\n"
                "       0 SEMPRE\n"
                "  FROM VELDA_MAT.ITEM_COMPRA I, VELDA_MAT.ORDEM_COMPRA O, VELDA_MAT.V_MATERIAL M\n"
                " WHERE O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA\n"
                "   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                "   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND ") +
                            InOrdens(q, chave) + QStringLiteral("\n ORDER BY I.ID_ITEM_COMPRA"));
        else
            q.SQL().SetText(QStringLiteral(
                "SELECT CASE I.TIPO_APLICACAO WHEN 'A' THEN 1 WHEN 'E' THEN 0 ELSE M.APLICACAO_DIRETA END APLICACAO_DIRETA,\n"
                "       (SELECT A.CODIGO_ALMOXARIFADO FROM VELDA_MAT.") + almoxarifadoDireta + QStringLiteral(" A\n"
                "         WHERE A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA) CODIGO_ALMOXARIFADO,\n"
                "       NULL CODIGO_EMPRESA, 1 SEMPRE\n"
                "  FROM VELDA_MAT.ITEM_COMPRA I, VELDA_MAT.V_MATERIAL M\n"
                " WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND ") +
                            InOrdens(q, chave) + QStringLiteral("\n ORDER BY I.ID_ITEM_COMPRA"));
    } else if (!ordens.isEmpty()) {
        // Other orders: the purchase request behind the item, else the material's own values.
        q.SQL().SetText(QStringLiteral(
            "SELECT APLICACAO_DIRETA, CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, SEMPRE FROM (\n"
            "SELECT NVL(CASE WHEN S.ID_ITEM_COMPRA IS NULL THEN NULL WHEN S.TIPO = 2 THEN 1 ELSE 0 END, M.APLICACAO_DIRETA) APLICACAO_DIRETA,\n"
            "       NVL(S.CODIGO_ALMOXARIFADO, M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO, O.CODIGO_EMPRESA, 0 SEMPRE,\n"
            "       0 ORDEM, I.ID_ITEM_COMPRA\n"
            "  FROM VELDA_MAT.ITEM_COMPRA I\n"
            "  JOIN VELDA_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
            "  LEFT JOIN VELDA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA\n"
            "  LEFT JOIN VELDA_MAT.ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = I.ANO_ORDEM_COMPRA AND O.NUMERO_ORDEM_COMPRA = I.NUMERO_ORDEM_COMPRA\n"
            " WHERE I.CODIGO_MATERIAL = :CODIGO_MATERIAL AND ") +
                        InOrdens(q, chave) +
                        QStringLiteral("\nUNION ALL\n"
                                       "SELECT M.APLICACAO_DIRETA, M.CODIGO_ALMOXARIFADO,\n"
                                       "       (SELECT A.CODIGO_EMPRESA FROM VELDA_MAT.V_ALMOXARIFADO A WHERE A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO),\n"
                                       "       0, 1, 0\n"
                                       "  FROM VELDA_MAT.V_MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
                                       ") X ORDER BY ORDEM, ID_ITEM_COMPRA"));
    } else {
        // No order: the default warehouse of the company, else the lowest one of the company (or of
        // none) that stocks the material, else the default one whatever its company.
        q.SQL().SetText(QStringLiteral(
            "SELECT APLICACAO_DIRETA, CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, SEMPRE FROM (\n"
            "SELECT M.APLICACAO_DIRETA, M.CODIGO_ALMOXARIFADO, A.CODIGO_EMPRESA, 0 SEMPRE, 0 ORDEM\n"
            "  FROM VELDA_MAT.V_MATERIAL M, VELDA_MAT.") + almoxarifadoSemOrdem + QStringLiteral(" A\n"
            " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO\n"
            "   AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "UNION ALL\n"
            "SELECT M.APLICACAO_DIRETA,\n"
            "       NVL((SELECT MIN(E.CODIGO_ALMOXARIFADO) FROM VELDA_MAT.ESTOQUE E, VELDA_MAT.V_ALMOXARIFADO A\n"
            "             WHERE E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO\n"
            "               AND (A.CODIGO_EMPRESA = :CODIGO_EMPRESA OR A.CODIGO_EMPRESA IS NULL)), M.CODIGO_ALMOXARIFADO) CODIGO_ALMOXARIFADO,\n"
            "       NULL, 1, 1\n"
            "  FROM VELDA_MAT.V_MATERIAL M\n"
            " WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
            ") X ORDER BY ORDEM"));
    }
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(codigo);
    // Not every variant has this parameter: the query for non-direct orders takes the company from
    // the order itself, so the name is looked up before it is set.
    if (q.Params().FindParam(QStringLiteral("CODIGO_EMPRESA"))) q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(CodigoEmpresa);
    // In the variant without orders the list is empty, so there is nothing to bind.
    BindOrdens(q, ordens);
    q.Open();
    AlmoxarifadoAplicacao r;
    // Only the first row is used from here on, so each query's ORDER BY decides which order item
    // or fallback wins.
    if (q.IsEmpty()) return r;
    r.existe = true;
    // These three are kept as variants so that NULL survives: the re-read tests whether a company
    // is present before comparing it.
    r.aplicacao = q.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->Value();
    r.almoxarifado = q.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value();
    r.empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    r.sempre = q.FieldByName(QStringLiteral("SEMPRE"))->AsInteger() == 1;
    return r;
}

// Shows the cost distribution only for a direct-application material, limited to the lines of that
// material. For other materials the filter is left as it was and just the box is hidden; the first
// generation never shows the box.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::MostraDistribuicao(const QString& codigo, bool direta) {
    if (direta) {
        // The code enters the filter text without quotes, as in "ProdutoPara = 1234".
        RxMDistribuicaoCusto.SetFilter(QStringLiteral("ProdutoPara = ") + codigo);
        RxMDistribuicaoCusto.SetFiltered(true);
    }
    GBDistribuicao->SetVisible(direta && !primeiraGeracao_);
}

// Refreshes the row's direct-application flag from the material and shows or hides the cost box to
// match. It looks at the material alone; the listed orders are taken into account by the product
// change.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataProdutoParaValidate(data::Field& sender) {
    // The second generation's check does nothing: its cost box follows the row when the grid moves.
    if (segundaGeracao_) return;
    const QString codigo = sender.AsString().trimmed();
    if (codigo.isEmpty()) return;
    EditaItem();
    data::Query q(&Data_Base());
    // MAX without GROUP BY returns one row even for an unknown code, so the result can be read
    // without an empty test; the flag is then NULL and the box is hidden.
    q.SQL().SetText(QStringLiteral("SELECT MAX(APLICACAO_DIRETA) APLICACAO_DIRETA FROM VELDA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"));
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(codigo);
    q.Open();
    const QVariant aplicacao = q.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->Value();
    RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->SetValue(aplicacao);
    MostraDistribuicao(codigo, aplicacao.isValid() && aplicacao.toInt() == 1);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataProdutoParaChange(data::Field& sender) { rxmDataProdutoChange(sender); }

// Completes the row after its product code changes: name, units, factor, warehouse and flag. Here
// the material is looked up without the occurrence report's restriction, which is applied when
// atualizaDadosMateriais goes over the rows.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::rxmDataProdutoChange(data::Field& sender) {
    const QString codigo = sender.AsString().trimmed();
    // Also ends a nested call at once if clearing ProdutoPara below raises the change again.
    if (codigo.isEmpty()) return;
    const DadosMaterial m = LeMaterial(codigo, false);
    if (!m.existe) {
        // Code and description are cleared before the message or exception, so the row does not
        // keep a refused material.
        RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->Clear();
        RxMemoryData.FieldByName(QStringLiteral("DescricaoProdutoPara"))->Clear();
        RxMemoryData.Refresh();
        // The second generation shows it, and whoever wrote the code goes on with the row.
        if (segundaGeracao_) {
            ui::MessageBox(PrefixoNota() + kMaterialNaoExiste, QStringLiteral("Material"),
                           ui::MB_OK | ui::MB_ICONINFORMATION);
            return;
        }
        // Outside the second generation the exception carries the refusal to whoever set the code,
        // which stops the steps that would follow.
        throw rtl::Exception(kMaterialNaoExiste);
    }
    EditaItem();
    RxMemoryData.FieldByName(QStringLiteral("DescricaoProdutoPara"))->SetAsString(m.nome);
    if (primeiraGeracao_) {
        // The material's own unit; only the document's unit gives the factor (below).
        RxMemoryData.FieldByName(QStringLiteral("UnidadeMaterial"))->SetAsString(m.unidadeEstoque);
    } else {
        RxMemoryData.FieldByName(QStringLiteral("UnidadeEstoque"))->SetAsString(m.unidadeEstoque);
        RxMemoryData.FieldByName(QStringLiteral("UnidadeMaterial"))->SetAsString(m.unidadeCompra);
        // First factor, for the purchase unit. The call can post the row, which is why editing is
        // reopened before the warehouse is written.
        if (!m.unidadeCompra.isEmpty()) AtualizaFatorConversao(codigo, m.unidadeCompra);
    }
    // Must come before the next line, whose choice of query depends on the flag set here.
    verificaOrdemCompraDireta();
    const AlmoxarifadoAplicacao a = LeAlmoxarifadoAplicacao(codigo, false);
    EditaItem();
    // Nothing found gives 0, while a row found with a NULL warehouse writes NULL.
    RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetValue(a.existe ? a.almoxarifado : QVariant(0));
    RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->SetValue(a.existe ? a.aplicacao : QVariant(0));
    if (RxMemoryData.State() == data::dsEdit || RxMemoryData.State() == data::dsInsert) RxMemoryData.Post();
    // Second lookup, now with the document's unit. If that unit has a factor it replaces the first
    // one; if not, AtualizaFatorConversao changes nothing and the purchase unit's factor stands.
    AtualizaFatorConversao(codigo, RxMemoryData.FieldByName(QStringLiteral("UnidadeMedida"))->AsString());
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1ProdutoParaPropertiesValidate(QVariant& DisplayValue,
                                                                                                   QString&, bool&) {
    if (primeiraGeracao_) return;  // the product change of the row is all the first generation does
    // A filled code refreshes the whole grid and not just the edited row. A blank one needs no
    // refresh.
    if (DisplayValue.isValid() && !DisplayValue.toString().trimmed().isEmpty()) atualizaDadosMateriais();
}

// Reads material, units, warehouse and factor again for each row with a product code, this time
// with the occurrence report's restriction. It does nothing if the current row has no code, even
// when others have one.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::atualizaDadosMateriais() {
    if (RxMemoryData.IsEmpty() || RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString().trimmed().isEmpty()) return;
    // A pending edit is saved before the loop moves the cursor.
    if (RxMemoryData.State() == data::dsEdit || RxMemoryData.State() == data::dsInsert) RxMemoryData.Post();
    const int linha = RxMemoryData.RecNo();
    for (RxMemoryData.First(); !RxMemoryData.Eof(); RxMemoryData.Next()) {
        const QString codigo = RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString().trimmed();
        if (codigo.isEmpty()) continue;
        const DadosMaterial m = LeMaterial(codigo, true);
        if (!m.existe) {
            // An unattended run stops at the first refused material. With a user present the row
            // is cleared after a message and the loop goes on with the next one.
            if (Automatica()) throw rtl::Exception(kMaterialNaoExiste);
            ui::MessageBox(segundaGeracao_ ? PrefixoNota() + kMaterialNaoExiste : kMaterialNaoExiste, QStringLiteral("Material"), ui::MB_OK | ui::MB_ICONINFORMATION);
            EditaItem();
            RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->Clear();
            RxMemoryData.FieldByName(QStringLiteral("DescricaoProdutoPara"))->Clear();
            RxMemoryData.Post();
            RxMemoryData.Refresh();
            continue;
        }
        // The row's number is noted because the steps below post it several times; going back to
        // it makes the proposal and the loop's Next start from this row.
        const int aqui = RxMemoryData.RecNo();
        EditaItem();
        RxMemoryData.FieldByName(QStringLiteral("DescricaoProdutoPara"))->SetAsString(m.nome);
        RxMemoryData.FieldByName(QStringLiteral("UnidadeEstoque"))->SetAsString(m.unidadeEstoque);
        RxMemoryData.FieldByName(QStringLiteral("UnidadeMaterial"))->SetAsString(m.unidadeCompra);
        if (!m.unidadeCompra.isEmpty()) AtualizaFatorConversao(codigo, m.unidadeCompra);
        // Repeated for each row, though the list is the same for all, since
        // LeAlmoxarifadoAplicacao relies on it.
        verificaOrdemCompraDireta();
        const AlmoxarifadoAplicacao a = LeAlmoxarifadoAplicacao(codigo, true);
        // Outside the second generation the warehouse is replaced only if SEMPRE is 1 or its
        // company is CodigoEmpresa. With CodigoEmpresa 1 and a result of company 2 and SEMPRE 0,
        // the row keeps the warehouse it had.
        EditaItem();
        // The second generation's queries return no company: the warehouse found is taken.
        if (segundaGeracao_)
            RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetValue(a.existe ? a.almoxarifado : QVariant(0));
        else if (a.existe && (a.sempre || (a.empresa.isValid() && a.empresa.toDouble() == CodigoEmpresa)))
            RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetValue(a.almoxarifado);
        // The flag is not subject to the company comparison: it is written in any case, as 0 when
        // nothing was found.
        RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->SetValue(a.existe ? a.aplicacao : QVariant(0));
        if (RxMemoryData.State() == data::dsEdit || RxMemoryData.State() == data::dsInsert) RxMemoryData.Post();
        AtualizaFatorConversao(codigo, RxMemoryData.FieldByName(QStringLiteral("UnidadeMedida"))->AsString());
        RxMemoryData.SetRecNo(aqui);
        // Comes after the post and the return to the row, because the proposal depends on the flag
        // just stored.
        if (RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->AsInteger() == 1) propoeDistribuicaoOrdemCompra(codigo);
    }
    // Returns the user to the starting row, provided that its number still exists.
    if (linha > 0 && linha <= RxMemoryData.RecordCount()) RxMemoryData.SetRecNo(linha);
}

// Takes a material from the search window, decides whether it is applied directly and, if so,
// proposes its cost distribution. Leaving the search without a code changes nothing.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1Column2PropertiesButtonClick(ui::Component* sender) {
    if (!sender || RxMemoryData.IsEmpty()) return;
    const QString codigo = abrePesquisaCodigo(0);
    if (codigo.isEmpty()) return;
    RxMemoryData.Edit();
    RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->SetAsString(codigo);
    // The first generation leaves the rest to the product change.
    if (primeiraGeracao_) return;
    // Setting the product code can run the product change, which posts the row, so editing is
    // opened again before the flag is written.
    EditaItem();
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT MAX(APLICACAO_DIRETA) APLICACAO_DIRETA FROM VELDA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"));
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(codigo);
    q.Open();
    int direta = q.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsInteger();
    RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->SetAsInteger(direta);
    const QStringList ordens = OrdensListadas();
    // The orders are consulted only when the material itself is not direct: they can turn the flag
    // from 0 to 1, never from 1 to 0.
    if (direta == 0 && !RxMemoryOrdemCompra.IsEmpty() && !ordens.isEmpty()) {
        // A direct-application purchase request of the supplier's listed orders makes it direct.
        data::Query s(&Data_Base());
        // Requests are joined to orders by process number and year, so one counts even if it is
        // not tied to an order item. COUNT returns a row in any case, with 0 for no match.
        s.SQL().SetText(QStringLiteral(
            "SELECT COUNT(*) QTDE FROM VELDA_MAT.ORDEM_COMPRA O, VELDA_MAT.SOLICITACAO_COMPRA S\n"
            " WHERE O.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND S.NUMERO_PROCESSO = O.NUMERO_PROCESSO\n"
            "   AND S.ANO_PROCESSO = O.ANO_PROCESSO AND S.TIPO = 2 AND S.CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
            "   AND ") +
                        InOrdens(s, QStringLiteral("O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA")));
        s.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codFornec);
        s.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(codigo);
        BindOrdens(s, ordens);
        s.Open();
        if (s.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) {
            direta = 1;
            RxMemoryData.FieldByName(QStringLiteral("AplicacaoDireta"))->SetAsInteger(1);
        }
    }
    // The second generation fills the order rows itself and always proposes. The others propose
    // only if order rows already exist.
    if (segundaGeracao_ && direta == 1) {
        // The list's orders become the note's order rows the first time a direct material is chosen.
        if (RxMemoryOrdemCompra.IsEmpty())
            for (const QString& l : Memo_OrdemCompra->Lines().List()) {
                if (l.trimmed().isEmpty()) continue;
                // One row per filled memo line: "2024/15", a blank line and "2024/16" give two
                // rows.
                RxMemoryOrdemCompra.Append();
                RxMemoryOrdemCompra.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->SetAsString(l.trimmed());
                RxMemoryOrdemCompra.Post();
            }
        propoeDistribuicaoOrdemCompra(codigo);
    } else if (direta == 1 && !RxMemoryOrdemCompra.IsEmpty()) {
        propoeDistribuicaoOrdemCompra(codigo);
    }
    // Runs last, when direta also reflects the orders' requests and the proposed lines are in
    // place.
    MostraDistribuicao(codigo, direta == 1);
}

// Takes a unit from the search window and brings the factor that belongs to it. Without a product
// code there is no factor to look up, and only the unit is stored.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(ui::Component* sender) {
    if (!sender || RxMemoryData.IsEmpty()) return;
    const QString unidade = abrePesquisaCodigo(7);
    if (unidade.isEmpty()) return;
    RxMemoryData.Edit();
    // The first generation takes only the unit's factor; the row's unit stays.
    if (!primeiraGeracao_) RxMemoryData.FieldByName(QStringLiteral("UnidadeMaterial"))->SetAsString(unidade);
    const QString material = RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString();
    if (!material.isEmpty()) AtualizaFatorConversao(material, unidade);
    // AtualizaFatorConversao posts only when it finds a factor; otherwise the row is still in edit
    // and is saved here.
    if (RxMemoryData.State() == data::dsEdit || RxMemoryData.State() == data::dsInsert) RxMemoryData.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::cxGrid1DBBandedTableView1CodigoAlmoxarifadoPropertiesButtonClick(ui::Component* sender) {
    if (!sender || RxMemoryData.IsEmpty()) return;
    const QString almoxarifado = abrePesquisaCodigo(5);
    if (almoxarifado.isEmpty()) return;
    RxMemoryData.Edit();
    // The row stays in edit with the chosen warehouse; it is not posted here.
    RxMemoryData.FieldByName(QStringLiteral("CodigoAlmoxarifado"))->SetAsString(almoxarifado);
}

// Accepts a unit only if the row's material has a conversion registered for it. That is narrower
// than validaUnidadeMedida, which asks only whether the unit exists at all.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataUnidadeMaterialValidate(data::Field& sender) {
    // Clearing the unit is no unit to check; the first generation checks none.
    if (primeiraGeracao_ || sender.IsNull() || sender.AsString().isEmpty()) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.CONVERSAO_UNIDADE\n"
                                   " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"));
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(RxMemoryData.FieldByName(QStringLiteral("ProdutoPara"))->AsString());
    q.ParamByName(QStringLiteral("UNIDADE"))->SetAsString(sender.AsString());
    q.Open();
    if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0) {
        ui::MessageBox(QStringLiteral("Unidade de Medida não cadastrada para este material!"), QStringLiteral("Atenção"),
                       ui::MB_OK | ui::MB_ICONINFORMATION);
        // Abort raises the silent exception, so the new unit is refused without a second message
        // after the box above.
        rtl::Abort();
    }
}

// Recalculates the quantities when the factor changes. It posts the row, so whoever sets the
// factor must expect the dataset to be back in browse afterwards.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataFatorConversaoChange(data::Field& sender) {
    if (primeiraGeracao_) {
        // Only the converted quantity, whatever the factor.
        EditaItem();
        // The product is rounded to thousandths: 7 units at a factor of 0.3333 make 2.3331, stored
        // as 2.333.
        RxMemoryData.FieldByName(QStringLiteral("QuantidadeConvertida"))
            ->SetAsFloat(rtl::RoundTo(RxMemoryData.FieldByName(QStringLiteral("ProdutoQtde"))->AsFloat() * sender.AsFloat(), -3));
        RxMemoryData.Post();
        return;
    }
    // A cleared factor leaves the quantities as they are.
    if (sender.IsNull()) return;
    EditaItem();
    const double qtde = RxMemoryData.FieldByName(QStringLiteral("ProdutoQtde"))->AsFloat();
    // The purchase quantity is the document's quantity unconverted; only the next field applies
    // the factor. With 5 units and a factor of 12 they become 5 and 60.
    RxMemoryData.FieldByName(QStringLiteral("QuantidadeCompra"))->SetAsFloat(qtde);
    RxMemoryData.FieldByName(QStringLiteral("QuantidadeConvertida"))->SetAsFloat(rtl::RoundTo(sender.AsFloat() * qtde, -3));
    if (RxMemoryData.State() == data::dsEdit || RxMemoryData.State() == data::dsInsert) RxMemoryData.Post();
}

// Puts a unit's factor for the material into the current row. Despite the parameter's name,
// callers also pass the purchase unit or one picked from the search.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AtualizaFatorConversao(const QString& CodigoMaterial, const QString& UnidadeDANFE) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT FATOR_CONVERSAO FROM VELDA_MAT.V_CONVERSAO_UNIDADE\n"
                                   " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"));
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(CodigoMaterial);
    // The second generation compares the unit as written; the others turn "cx" into "CX" first.
    q.ParamByName(QStringLiteral("UNIDADE"))->SetAsString(segundaGeracao_ ? UnidadeDANFE : UnidadeDANFE.toUpper());
    q.Open();
    // A unit without conversion keeps the factor already in the row, which lets callers try one
    // unit after another.
    if (q.IsEmpty()) return;
    // Noted before the factor is written, because the change event can post the row and alter the
    // state.
    const bool inserindo = RxMemoryData.State() == data::dsInsert;
    EditaItem();
    RxMemoryData.FieldByName(QStringLiteral("FatorConversao"))->SetValue(q.FieldByName(QStringLiteral("FATOR_CONVERSAO"))->Value());
    // A row being inserted is not posted here but left to the caller. The state is tested again
    // because the factor's change event may already have posted an edited row.
    if (!inserindo && RxMemoryData.State() == data::dsEdit) RxMemoryData.Post();
}

// A warehouse is allowed for a material if a stock record links the two, whatever quantity it
// holds. On refusal an unattended run gets an exception and a user gets a message and false, so
// callers must handle both.
bool TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaAlmoxarifadoMaterial(const QString& almoxarifado, const QString& material) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.ESTOQUE\n"
                                   " WHERE CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO AND CODIGO_MATERIAL = :CODIGO_MATERIAL"));
    q.ParamByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->SetAsString(almoxarifado);
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(material);
    q.Open();
    if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) return true;
    const QString texto = QStringLiteral("ATENÇÃO: O almoxarifado ") + almoxarifado +
                          QStringLiteral(" não está permitido para o material/produto ") + material + QStringLiteral("!") +
                          QStringLiteral("\r\nVerifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.");
    if (Automatica()) throw rtl::Exception(texto);
    ui::MessageDlg(texto, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    return false;
}

// Checks that the unit is registered at all, independently of any material, and hands an unknown
// one to Recusa.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::validaUnidadeMedida(const QString& unidade) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA = :UNIDADE"));
    // Same rule as in AtualizaFatorConversao: letter case counts only in the second generation.
    q.ParamByName(QStringLiteral("UNIDADE"))->SetAsString(segundaGeracao_ ? unidade : unidade.toUpper());
    q.Open();
    if (q.FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0)
        Recusa(QStringLiteral("Unidade de Medida informada não existe! Por Favor verifique!"), QStringLiteral("Nota Entrada"));
}

// Returns the quantity in the material's unit. When calcula_qtd is not 0 the caller's converted
// quantity is returned untouched, without a query.
double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::retornaQtd(double codigoMaterial, double produtoQtde, double qtdeConvertida,
                                                            const QString& unidade) {
    if (calcula_qtd != 0) return qtdeConvertida;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT VELDA_MAT.f_fator_conversao_compra(:CODIGO_MATERIAL, :UNIDADE) FATOR_CONVERSAO FROM DUAL"));
    q.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(codigoMaterial);
    q.ParamByName(QStringLiteral("UNIDADE"))->SetAsString(unidade);
    q.Open();
    // The database function supplies the factor, so 5 units at a factor of 12 give 60. This result
    // is not rounded, unlike the row's QuantidadeConvertida with its three decimals.
    return q.FieldByName(QStringLiteral("FATOR_CONVERSAO"))->AsFloat() * produtoQtde;
}

