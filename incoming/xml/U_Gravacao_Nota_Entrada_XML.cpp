/*
 * Turns the item and title rows of a supplier document into database rows: items merged per
 * product, their tax columns, the supplier mapping tables and the payable titles.
 * AgrupaItensEntrada fills the aux table that InsereItensEntrada reads, so grouping has to run
 * first; the insert also writes defaulted bases and recomputed taxes back into aux. The two
 * mapping functions handle just the current row of the items and leave moving the cursor to the
 * caller. GravaTitulosNotaEntrada reads the index code from the stored note, so the note must be
 * written before its titles. What differs between callers arrives as option structs with flags and
 * optional callbacks. No transaction is started or ended here, so undoing a run that stops halfway
 * is up to the caller.
 */
#include "incoming/xml/U_Gravacao_Nota_Entrada_XML.h"

#include <QDate>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"

namespace {

// Takes a const dataset so that the read helpers can share it, yet returns a writable field: the
// writes into aux also go through here. The dataset must be in an edit or insert state for those
// writes.
data::Field* F(const data::Dataset& d, const char* nome) {
    return const_cast<data::Dataset&>(d).FieldByName(QString::fromLatin1(nome));
}
double Num(const data::Dataset& d, const char* nome) { return F(d, nome)->AsFloat(); }
QString Txt(const data::Dataset& d, const char* nome) { return F(d, nome)->AsString(); }
double R(double v) { return rtl::RoundTo(v, -2); }
// Null and empty text both become a null value for the column, while a stored 0 stays 0 because
// its text is not empty.
QVariant NuloSeVazio(const data::Field* f) {
    return f->IsNull() || f->AsString().isEmpty() ? QVariant() : f->Value();
}

// The order is part of the logic: AgrupaItensEntrada reads position 1 as ValorIcmsST, 4 and 5 as
// the PIS and COFINS bases, and 10 and 11 as their values. Add new names at the end, or adjust
// those indexes.
const char* const kSomados[] = {"BaseCalculoIcmsST", "ValorIcmsST",  "BaseCalculoIPI",    "ValorIPI",
                                "BaseCalculoPIS",    "BaseCalculoCofins", "BaseCalculoIcms", "ValorIcms",
                                "DescontoItem",      "DespesasAcessorias", "ValorPIS",       "ValorCofins"};
// Positions 1 and 2 are read by index as the PIS and COFINS rates, so they must keep their places.
const char* const kAliquotas[] = {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST"};

}  // namespace

// The mark changes two things: while grouping, the row's quantities replace the sums, and in
// AtualizaConversaoDePara the row updates the unit conversion but not the CFOP and tax mappings.
bool LinhaAgrupada(const data::Dataset& itens) { return F(itens, "AgruparMaterial")->AsBoolean(); }

// Walks the sorted items once and writes one aux row per run of neighbouring rows with an equal
// key. Whatever aux held is discarded. The result is the last warehouse taken from a row, or 0
// when there are no items; itens is left at its end with the new index still set.
double AgrupaItensEntrada(data::MemoryDataset& itens, data::MemoryDataset& aux, const TOpcoesItensEntrada& o) {
    // A row still being edited is stored first, so its values take part in the sorting and the
    // sums.
    if (itens.State() != data::dsBrowse) itens.Post();
    // Equal products must be neighbours, because a group ends as soon as the key changes. Sorting
    // by the mark as well fixes where marked rows fall within a product, which matters because
    // they overwrite what was summed before them.
    itens.SetIndexFieldNames(QStringLiteral("ProdutoPara;AgruparMaterial"));
    itens.First();
    aux.EmptyTable();
    double almoxarifado = 0;
    // The outgoing note is part of the key only with porNotaRemessa; otherwise the second part is
    // a constant 0 and never splits a product.
    auto chave = [&]() {
        const double remessa = o.porNotaRemessa ? Num(itens, "SequencialNotaSaida") : 0;
        return std::make_pair(Num(itens, "ProdutoPara"), remessa);
    };
    while (!itens.Eof()) {
        const auto grupo = chave();
        double v = 0, q = 0, c = 0;
        double somas[std::size(kSomados)] = {};
        double aliquotas[std::size(kAliquotas)] = {};
        double stRetidoBase = 0, stRetidoValor = 0, stRetidoAliquota = 0, stRetidoReducao = 0;
        double reducao = 0;
        // A marked first row is exempt from the check. The test runs before aux.Append, so a
        // refusal leaves no half-filled row, although groups finished earlier remain in aux.
        if (o.exigeQuantidade && !LinhaAgrupada(itens)) {
            const data::Field* qc = F(itens, "QuantidadeConvertida");
            if (qc->IsNull() || qc->AsFloat() == 0) {
                const QString texto = QStringLiteral("Atenção! Existem itens sem quantidade informada!") + QStringLiteral("\r\n") +
                                      QStringLiteral("Para gravar o item é necessário que a quantidade esteja preenchida! "
                                                     "Por Favor Verifique os itens!");
                // The callback gets the text first, and the exception follows whether or not a
                // callback is set, so it cannot let the import continue.
                if (o.semQuantidade) o.semQuantidade(texto);
                throw rtl::Exception(texto);
            }
        }
        // Read now because the inner loop moves itens past this group; by the time the value is
        // stored the cursor is on the next product or at the end.
        const QVariant formatoPrimeira = F(itens, "FORMATO_ICMS_ST_RETIDO")->Value();
        aux.Append();
        // These come from the group's first row. QuantidadeConvertida is provisional and is
        // replaced by the group's result after the inner loop.
        for (const char* c : {"id_item", "ProdutoPara", "DescricaoProdutoPara", "FatorConversao", "QuantidadeConvertida",
                              "QuantidadeCompra", "AplicacaoDireta"})
            F(aux, c)->SetValue(F(itens, c)->Value());
        if (o.quantidadeCaixa) F(aux, "QtdeCxPc")->SetValue(F(itens, "QtdeCxPc")->Value());
        if (o.impostoAutomatico)
            for (const char* c : {"id_parametro_imp_ent_ICMS", "id_parametro_imp_ent_IPI", "id_parametro_imp_ent_PISCOFINS"})
                F(aux, c)->SetValue(F(itens, c)->Value());
        if (o.apontamentoRemessa && o.porNotaRemessa) F(aux, "SequencialNotaSaida")->SetValue(F(itens, "SequencialNotaSaida")->Value());
        // A CT-e keeps the rates of the group's first row; other documents overwrite them inside
        // the loop and end up with those of the last row.
        if (o.cte)
            for (size_t i = 0; i < std::size(kAliquotas); ++i) aliquotas[i] = Num(itens, kAliquotas[i]);
        // The end test has to come first, since chave reads the current row.
        while (!itens.Eof() && chave() == grupo) {
            // The value adds up for marked rows too. For example, an unmarked row of value 60 and
            // quantity 6 followed by a marked row of value 40 and quantity 5 gives value 100,
            // quantity 5 and a unit price of 20; with both unmarked the quantity is 11.
            v = hostdb::decimal::add(v, Num(itens, "ProdutoValor"));
            if (LinhaAgrupada(itens)) {
                // The marked row gives the item's quantity instead of adding to it.
                q = Num(itens, "ProdutoQtde");
                c = Num(itens, "QuantidadeConvertida");
                // A marked row without a warehouse leaves the one already copied from an earlier
                // row, and the function's result, as they are.
                if (Num(itens, "CodigoAlmoxarifado") > 0) {
                    F(aux, "CodigoAlmoxarifado")->SetValue(F(itens, "CodigoAlmoxarifado")->Value());
                    almoxarifado = Num(itens, "CodigoAlmoxarifado");
                }
                // Blank units on a marked row must not erase those copied from the rows before it.
                for (const char* u : {"UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque"})
                    if (!Txt(itens, u).isEmpty()) F(aux, u)->SetValue(F(itens, u)->Value());
            } else {
                q = hostdb::decimal::add(q, Num(itens, "ProdutoQtde"));
                c = hostdb::decimal::add(c, Num(itens, "QuantidadeConvertida"));
                F(aux, "CodigoAlmoxarifado")->SetValue(F(itens, "CodigoAlmoxarifado")->Value());
                almoxarifado = Num(itens, "CodigoAlmoxarifado");
                // Overwritten at each unmarked row, so the last one decides. Marked rows do not
                // supply the CFOP, the situation codes or the freight; a group made up of marked
                // rows alone leaves them unset.
                for (const char* u : {"UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque", "ValorFrete", "CfopPara", "IcmsPara",
                                      "CofinsPara", "IpiPara"})
                    F(aux, u)->SetValue(F(itens, u)->Value());
            }
            if (!o.cte)
                for (size_t i = 0; i < std::size(kAliquotas); ++i) aliquotas[i] = Num(itens, kAliquotas[i]);
            reducao = Num(itens, "ReducaoIcms");
            for (size_t i = 0; i < std::size(kSomados); ++i)
                somas[i] = hostdb::decimal::add(somas[i], Num(itens, kSomados[i]));
            // Rates are the group's last row's, as the other rates; bases and values add up.
            stRetidoAliquota = Num(itens, "ALIQUOTA_ICMS_ST_RETIDO");
            stRetidoReducao = Num(itens, "ALIQUOTA_RED_ICMS_ST_RETIDO");
            stRetidoBase = hostdb::decimal::add(stRetidoBase, Num(itens, "BASE_CALCULO_ICMS_ST_RETIDO"));
            stRetidoValor = hostdb::decimal::add(stRetidoValor, Num(itens, "VALOR_ICMS_ST_RETIDO"));
            itens.Next();
        }
        F(aux, "ProdutoValor")->SetAsFloat(v);
        F(aux, "ProdutoQtde")->SetAsFloat(q);
        F(aux, "QuantidadeConvertida")->SetAsFloat(c);
        // Price per unit of the document's own quantity, not of the converted one. A group with no
        // positive quantity gets 0 instead of a division by zero.
        F(aux, "ProdutoUnitario")->SetAsFloat(q > 0 ? v / q : 0);
        for (size_t i = 0; i < std::size(kAliquotas); ++i) F(aux, kAliquotas[i])->SetAsFloat(aliquotas[i]);
        F(aux, "ReducaoIcms")->SetAsFloat(reducao);
        for (size_t i = 0; i < std::size(kSomados); ++i) F(aux, kSomados[i])->SetAsFloat(somas[i]);
        // Without this option the withheld ST columns of aux stay unset, and InsereItensEntrada
        // sends nulls for them under the same option.
        if (o.stRetido) {
            F(aux, "ALIQUOTA_ICMS_ST_RETIDO")->SetAsFloat(stRetidoAliquota);
            F(aux, "BASE_CALCULO_ICMS_ST_RETIDO")->SetAsFloat(stRetidoBase);
            F(aux, "ALIQUOTA_RED_ICMS_ST_RETIDO")->SetAsFloat(stRetidoReducao);
            F(aux, "VALOR_ICMS_ST_RETIDO")->SetAsFloat(stRetidoValor);
            const double st = somas[1];
            // With automatic taxes the format is the one found on the group's first row. Otherwise
            // it is derived from the summed ValorIcmsST: 1 when that is positive, null when it is
            // not.
            if (o.impostoAutomatico)
                F(aux, "FORMATO_ICMS_ST_RETIDO")->SetValue(formatoPrimeira);
            else if (st > 0)
                F(aux, "FORMATO_ICMS_ST_RETIDO")->SetAsFloat(1);
            else
                F(aux, "FORMATO_ICMS_ST_RETIDO")->Clear();
        }
        // Fills in a tax value the document left at 0 although it gave a rate. With a PIS base of
        // 200 and a rate of 1.65 the value becomes 200 * 1.65 / 100 = 3.30. A value that is
        // already there is kept.
        if (o.pisCofinsPelaAliquota) {
            const double pis = aliquotas[1], cofins = aliquotas[2];
            if (somas[10] == 0 && pis > 0) F(aux, "ValorPIS")->SetAsFloat(pis * somas[4] / 100);
            if (somas[11] == 0 && cofins > 0) F(aux, "ValorCofins")->SetAsFloat(cofins * somas[5] / 100);
        }
        aux.Post();
    }
    return almoxarifado;
}

namespace {

// Columns and selected values match by position, so both lists must change together. SELECT ...
// FROM DUAL lets subqueries stand beside the parameters. Some parameters serve several columns:
// REDUCAO_ICMS also fills the ST reduction, and LIBERADO fills the ICMS, IPI and ISS flags. Where
// a CFOP is linked to several credit types or credit bases the lowest code is taken, and where it
// has none the column is null. An outgoing note of 0 is stored as null.
const QString kSqlInsereItem = QStringLiteral(
    "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO,\n"
    "       QUANTIDADE, VALOR_UNITARIO, QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_MERCADORIA, VALOR_UNITARIO_ITEM, VALOR_TOTAL,\n"
    "       IPI, ICMS, CREDITA_IPI, CREDITA_ICMS, CREDITA_ICMS_ST, CREDITA_PIS, CREDITA_COFINS, VALOR_IPI, ALIQUOTA_PIS,\n"
    "       ALIQUOTA_COFINS, BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, BASE_CALCULO_IPI, ALIQUOTA_IPI_NFE,\n"
    "       BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE, BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS,\n"
    "       VALOR_COFINS_NFE, VALOR_IPI_NFE, PERCENTUAL_DESCONTO, PERCENTUAL_ACRESCIMO, VALOR_DESCONTO, VALOR_ACRESCIMO,\n"
    "       PERCENTUAL_DESCONTO_ITEM, DESCONTO_NOTA, ACRESCIMO_NOTA, CODIGO_UNIDADE_MEDIDA, REDUCAO_ICMS,\n"
    "       ALIQUOTA_REDUCAO_ICMS_ST, VALOR_DESCONTO_ITEM, UNIDADE_ENTRADA, APLICACAO_DIRETA, CODIGO_NATUREZA_OPERACAO,\n"
    "       CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_ICMS, BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST,\n"
    "       SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, VALOR_FRETE, DESPESAS_ACESSORIAS,\n"
    "       CODIGO_TIPO_CREDITO, CODIGO_BASE_CREDITO, CREDITO_PRESUMIDO_PIS_COFINS, BASE_CALCULO_ISS, ALIQUOTA_ISS, VALOR_ISS,\n"
    "       TRIBUTACAO_ALTERADA_MANUAL, NUMERO_PARCELA_CIAP_BEM, VALOR_ORIGINAL_CIAP_BEM, DESPESAS_ADUANEIRAS,\n"
    "       BASE_CALCULO_IMPORTACAO, VALOR_IMPOSTO_IMPORTACAO, IOF, LIBERADO_VALOR_PIS_NFE, LIBERADO_VALOR_COFINS_NFE,\n"
    "       DESTACA_IPI_BASE_CALCULO_ICMS, LIBERADO_VALOR_ICMS_NFE, LIBERADO_VALOR_IPI_NFE, LIBERADO_VALOR_ISS,\n"
    "       SEQUENCIAL_NOTA_SAIDA, QUANTIDADE_CAIXA, ID_PARAMETRO_IMP_ENT_ICMS, ID_PARAMETRO_IMP_ENT_IPI,\n"
    "       ID_PARAMETRO_IMP_ENT_PISCOFINS, BASE_CALCULO_ICMS_ST_RETIDO, ALIQUOTA_ICMS_ST_RETIDO, ALIQUOTA_RED_ICMS_ST_RETIDO,\n"
    "       VALOR_ICMS_ST_RETIDO, FORMATO_ICMS_ST_RETIDO)\n"
    "SELECT :SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL, :CODIGO_ALMOXARIFADO,\n"
    "       :QUANTIDADE, :VALOR_UNITARIO, :QUANTIDADE_CONVERSAO, :QUANTIDADE_UND, :VALOR_MERCADORIA, :VALOR_UNITARIO_ITEM,\n"
    "       :VALOR_TOTAL,\n"
    "       :IPI, :ICMS, :CREDITA_IPI, :CREDITA_ICMS, :CREDITA_ICMS_ST, :CREDITA_PIS, :CREDITA_COFINS, :VALOR_IPI, :ALIQUOTA_PIS,\n"
    "       :ALIQUOTA_COFINS, :BASE_CALCULO_ICMS, :ALIQUOTA_ICMS_NFE, :VALOR_ICMS_NFE, :BASE_CALCULO_IPI, :ALIQUOTA_IPI_NFE,\n"
    "       :BASE_CALCULO_PIS, :ALIQUOTA_PERCENTUAL_PIS, :VALOR_PIS_NFE, :BASE_CALCULO_COFINS, :ALIQUOTA_PERCENTUAL_COFINS,\n"
    "       :VALOR_COFINS_NFE, :VALOR_IPI_NFE, 0, 0, 0, 0, 0, 0, 0, :CODIGO_UNIDADE_MEDIDA, :REDUCAO_ICMS,\n"
    "       :REDUCAO_ICMS, :VALOR_DESCONTO_ITEM, :UNIDADE_ENTRADA, :APLICACAO_DIRETA, :CODIGO_NATUREZA_OPERACAO,\n"
    "       :CODIGO_SITUACAO_TRIBUTARIA, :SITUACAO_TRIBUTARIA_ICMS, :BASE_CALCULO_ICMS_ST, :ALIQUOTA_ICMS_ST, :VALOR_ICMS_ST,\n"
    "       :SITUACAO_TRIBUTARIA_IPI, :SITUACAO_TRIBUTARIA_PIS, :SITUACAO_TRIBUTARIA_COFINS, :VALOR_FRETE, :DESPESAS_ACESSORIAS,\n"
    "       (SELECT MIN(TC.CODIGO_TIPO_CREDITO)\n"
    "          FROM VELDA_MAT.NATUREZA_OPERACAO NO\n"
    "          JOIN VELDA_FIS.TIPO_CREDITO_CFOP TC ON TC.CODIGO_NATUREZA_OPERACAO = NO.CODIGO_NATUREZA_OPERACAO\n"
    "          LEFT JOIN VELDA_FIS.TIPO_CREDITO_PIS_COFINS T ON T.CODIGO_TIPO_CREDITO = TC.CODIGO_TIPO_CREDITO\n"
    "         WHERE NO.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO),\n"
    "       (SELECT MIN(BC.CODIGO_BASE_CREDITO)\n"
    "          FROM VELDA_MAT.NATUREZA_OPERACAO NO\n"
    "          JOIN VELDA_FIS.BASE_CREDITO_CFOP BC ON BC.CODIGO_NATUREZA_OPERACAO = NO.CODIGO_NATUREZA_OPERACAO\n"
    "          LEFT JOIN VELDA_FIS.BASE_CREDITO_PIS_COFINS B ON B.CODIGO_BASE_CREDITO = BC.CODIGO_BASE_CREDITO\n"
    "         WHERE NO.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO),\n"
    "       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :LIBERADO_PIS_COFINS, :LIBERADO_PIS_COFINS,\n"
    "       CASE WHEN :DESTACA_MATERIAL = 1 THEN (SELECT MAX(M.DESTACA_IPI_BASE_CALCULO_ICMS) FROM VELDA_MAT.V_MATERIAL M\n"
    "                                              WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL) ELSE 0 END,\n"
    "       :LIBERADO, :LIBERADO, :LIBERADO,\n"
    "       CASE WHEN :SEQUENCIAL_NOTA_SAIDA = 0 THEN NULL ELSE :SEQUENCIAL_NOTA_SAIDA END, :QUANTIDADE_CAIXA,\n"
    "       :ID_PARAMETRO_IMP_ENT_ICMS, :ID_PARAMETRO_IMP_ENT_IPI, :ID_PARAMETRO_IMP_ENT_PISCOFINS,\n"
    "       :BASE_CALCULO_ICMS_ST_RETIDO, :ALIQUOTA_ICMS_ST_RETIDO, :ALIQUOTA_RED_ICMS_ST_RETIDO, :VALOR_ICMS_ST_RETIDO,\n"
    "       :FORMATO_ICMS_ST_RETIDO\n"
    "  FROM DUAL");

// The tax type of a situation code and, for the ICMS, its substitution flag; existe false when the
// table has no row for it.
struct Situacao {
    bool existe = false;
    // Callers compare this with 1: a code that exists with another type gets no credit.
    int tipo = 0;
    // Holds whatever the query selects as EXTRA: the substitution flag for ICMS, the zero-rate
    // flag for PIS/COFINS. The IPI query selects none, so it stays 0.
    int extra = 0;
};
// The SQL text must have a CODIGO parameter and return CODIGO_TIPO_TRIBUTACAO; EXTRA is optional.
// An unknown code is not an error: the caller gets existe false with both numbers at 0.
Situacao LeSituacao(const QString& sql, const QString& codigo) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigo);
    q.Open();
    Situacao s;
    if (q.IsEmpty()) return s;
    s.existe = true;
    s.tipo = q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger();
    if (const data::Field* e = q.FindField(QStringLiteral("EXTRA"))) s.extra = e->AsInteger();
    return s;
}

}  // namespace

// Sends one INSERT for each aux row, working out the quantities first, then IPI, ICMS and
// PIS/COFINS, then the plain copies. The same query object serves all rows and parameters keep
// their last value, so each branch must set every parameter it is responsible for, or the previous
// item's value would be stored again.
void InsereItensEntrada(data::Query& insere, data::MemoryDataset& aux, double sequencialNotaEntrada,
                        const TOpcoesItensEntrada& o) {
    insere.SQL().SetText(kSqlInsereItem);
    auto p = [&](const char* nome) { return insere.ParamByName(QString::fromLatin1(nome)); };
    aux.First();
    while (!aux.Eof()) {
        const QString material = Txt(aux, "ProdutoPara");
        // The number is drawn before the checks below, so an item refused by them still uses one
        // up.
        p("SEQUENCIAL_ITEM_ENTRADA")->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_ITEM_ENTRADA")));
        p("SEQUENCIAL_NOTA_ENTRADA")->SetAsFloat(sequencialNotaEntrada);
        p("CODIGO_MATERIAL")->SetAsString(material);
        // The 0 used without a linked outgoing note is turned into null by the CASE in the SQL
        // text.
        p("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(o.apontamentoRemessa && o.porNotaRemessa ? Num(aux, "SequencialNotaSaida") : 0);
        const QString almoxarifado = Txt(aux, "CodigoAlmoxarifado");
        // A refusal ends the whole run, not just this item; the items before it have already been
        // sent to the database.
        if (o.validaAlmoxarifado && !o.validaAlmoxarifado(almoxarifado, material)) rtl::Abort();
        p("CODIGO_ALMOXARIFADO")->SetValue(F(aux, "CodigoAlmoxarifado")->Value());
        p("APLICACAO_DIRETA")->SetValue(F(aux, "AplicacaoDireta")->Value());
        const QString unidade = Txt(aux, "UnidadeMaterial");
        p("CODIGO_UNIDADE_MEDIDA")->SetAsString(unidade);
        // No result is looked at here, so this callback can stop the insert only by throwing.
        if (o.validaUnidade) o.validaUnidade(unidade);

        const double valor = Num(aux, "ProdutoValor"), desconto = Num(aux, "DescontoItem");
        // n is the value net of discount and c the converted quantity. The branches below differ
        // in which value they divide: with value 100, discount 10 and c = 5, unitarioSemDesconto
        // gives 100 / 5 = 20, while the others give 90 / 5 = 18.
        const double n = valor - desconto, c = Num(aux, "QuantidadeConvertida");
        p("VALOR_MERCADORIA")->SetAsFloat(n);
        // This option wins over quantidadeUnidade when both are set. With a converted quantity of
        // 0 the full value becomes the unit price.
        if (o.unitarioSemDesconto) {
            for (const char* q : {"QUANTIDADE", "QUANTIDADE_UND"}) p(q)->SetAsFloat(c);
            p("QUANTIDADE_CONVERSAO")->SetAsFloat(Num(aux, "ProdutoQtde"));
            p("VALOR_UNITARIO")->SetAsFloat(c != 0 ? valor / c : valor);
        } else if (o.quantidadeUnidade) {
            p("QUANTIDADE")->SetAsFloat(c);
            p("QUANTIDADE_CONVERSAO")->SetAsFloat(Num(aux, "ProdutoQtde"));
            p("QUANTIDADE_UND")->SetAsFloat(o.quantidadeUnidade(material.toDouble(), Num(aux, "ProdutoQtde"), c, unidade));
            p("VALOR_UNITARIO")->SetAsFloat(c > 0 ? n / c : valor);
        } else if (c > 0) {
            p("QUANTIDADE")->SetAsFloat(c);
            p("QUANTIDADE_CONVERSAO")->SetAsFloat(Num(aux, "ProdutoQtde"));
            p("QUANTIDADE_UND")->SetAsFloat(c);
            p("VALOR_UNITARIO")->SetAsFloat(n / c);
        } else {
            // Without a positive converted quantity all three quantities are stored as 0,
            // including the document's own, and the unit price is the value before discount.
            for (const char* q : {"QUANTIDADE", "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND"}) p(q)->SetAsFloat(0);
            p("VALOR_UNITARIO")->SetAsFloat(valor);
        }
        // Price per unit of the document, whereas VALOR_UNITARIO is per converted unit. With no
        // discount, 10 boxes worth 120 converted to 120 pieces give 12 here and 1 there.
        p("VALOR_UNITARIO_ITEM")->SetAsFloat(Num(aux, "ProdutoUnitario"));

        // The base a document left at 0: its own value, net of discount, with expenses and freight.
        const double baseItem =
            hostdb::decimal::add(hostdb::decimal::add(hostdb::decimal::sub(R(valor), R(desconto)),
                                                      R(Num(aux, "DespesasAcessorias"))),
                                 R(Num(aux, "ValorFrete")));
        // Stores the credit flag and reports a granted credit. One item can call creditoGravado up
        // to five times: for IPI, ICMS, ICMS ST, PIS and COFINS.
        auto credito = [&](const char* nome, bool credita) {
            p(nome)->SetAsInteger(credita ? 1 : 0);
            if (credita && o.creditoGravado) o.creditoGravado();
        };
        // IPI.
        const QString ipi = Txt(aux, "IpiPara");
        // The code is brought to three digits for the lookup, while SITUACAO_TRIBUTARIA_IPI is
        // later stored as it stands in aux.
        const Situacao sIpi = LeSituacao(QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI "
                                                        "WHERE CODIGO_SITUACAO_IPI = :CODIGO"),
                                         ZerosEsquerda(ipi, 3));
        // The row stays in edit until the Post after the COFINS step, because the tax steps store
        // defaulted bases and recomputed values in aux and read them back from there.
        aux.Edit();
        // VALOR_IPI and the item's total keep the document's IPI; the recomputed one goes to VALOR_IPI_NFE.
        const double valorIpi = Num(aux, "ValorIPI");
        p("VALOR_IPI")->SetAsFloat(valorIpi);
        // With the option on, a net value of 90 and an IPI of 9 give a total of 99; otherwise the
        // total is the net value alone.
        p("VALOR_TOTAL")
            ->SetAsFloat(o.valorTotalComIpi && valorIpi > 0 ? hostdb::decimal::add(n, valorIpi) : n);
        // Credit is denied only to a code that is in the table with a type other than 1. A code
        // the table does not know takes the credited branch; ICMS and PIS/COFINS follow the same
        // rule.
        if (sIpi.existe && sIpi.tipo != 1) {
            credito("CREDITA_IPI", false);
            p("ALIQUOTA_IPI_NFE")->SetAsFloat(0);
            p("BASE_CALCULO_IPI")->SetAsFloat(0);
        } else {
            credito("CREDITA_IPI", true);
            // Must come after VALOR_IPI was set above. The item's total has already been worked
            // out from the document's IPI and does not change.
            if (o.ipiCreditadoSemValor) p("VALOR_IPI")->SetAsFloat(0);
            p("ALIQUOTA_IPI_NFE")->SetAsFloat(Num(aux, "AliquotaIPI"));
            // A CT-e takes as base the item's value or, without basesCteDoItem, the total of the
            // whole note. With cteBasesComoNFe it goes through the same path as the other
            // documents.
            if (o.cte && !o.cteBasesComoNFe) {
                p("BASE_CALCULO_IPI")->SetAsFloat(o.basesCteDoItem ? Num(aux, "ProdutoValor") : o.valorTotalNota);
            } else {
                // A value of 100, discount 10, expenses 5 and freight 3 give a base of 98. It is
                // stored in aux as well, so later readers of aux see the base that was sent.
                if (Num(aux, "BaseCalculoIPI") == 0) F(aux, "BaseCalculoIPI")->SetAsFloat(baseItem);
                p("BASE_CALCULO_IPI")->SetAsFloat(Num(aux, "BaseCalculoIPI"));
            }
        }
        p("IPI")->SetAsFloat(Num(aux, "AliquotaIPI"));
        // Uses the rate parameter and not the aux field: the branch without credit set the
        // parameter to 0, so no tax is computed there. A base of 200 at 10 percent gives 20. The
        // base parameter must already be set.
        if (o.recalculaValores && p("ALIQUOTA_IPI_NFE")->AsFloat() > 0)
            F(aux, "ValorIPI")->SetAsFloat(p("BASE_CALCULO_IPI")->AsFloat() * p("ALIQUOTA_IPI_NFE")->AsFloat() / 100);
        p("VALOR_IPI_NFE")->SetAsFloat(Num(aux, "ValorIPI"));
        // ICMS.
        const Situacao sIcms = LeSituacao(QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA EXTRA "
                                                         "FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"),
                                          ZerosEsquerda(Txt(aux, "IcmsPara"), 3));
        // Without credit the ICMS rate and value are stored as 0, but the base is still filled
        // below. Unlike IPI, PIS and COFINS, the ICMS value is not recomputed by recalculaValores.
        if (sIcms.existe && sIcms.tipo != 1) {
            for (const char* z : {"ICMS", "ALIQUOTA_ICMS_NFE", "VALOR_ICMS_NFE"}) p(z)->SetAsFloat(0);
            credito("CREDITA_ICMS", false);
        } else {
            p("ICMS")->SetAsFloat(Num(aux, "AliquotaIcms"));
            p("ALIQUOTA_ICMS_NFE")->SetAsFloat(Num(aux, "AliquotaIcms"));
            p("VALOR_ICMS_NFE")->SetAsFloat(Num(aux, "ValorIcms"));
            credito("CREDITA_ICMS", true);
        }
        // The ST credit depends on the substitution flag alone, whatever the tax type is. For a
        // code missing from the table the flag is 0, so there is no ST credit.
        credito("CREDITA_ICMS_ST", sIcms.extra == 1);
        if (o.cte && !o.cteBasesComoNFe) {
            p("BASE_CALCULO_ICMS")->SetAsFloat(o.basesCteDoItem ? Num(aux, "ProdutoValor") : o.valorTotalNota);
        } else {
            if (Num(aux, "BaseCalculoIcms") == 0) F(aux, "BaseCalculoIcms")->SetAsFloat(baseItem);
            p("BASE_CALCULO_ICMS")->SetAsFloat(Num(aux, "BaseCalculoIcms"));
        }
        // PIS/COFINS.
        const Situacao sPis = LeSituacao(QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO EXTRA "
                                                        "FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                                                        "WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO"),
                                         Txt(aux, "CofinsPara"));
        // Type 1 is not enough here: a code flagged as taxed at rate zero also gets no credit. The
        // single code in CofinsPara decides both taxes and is later stored for both.
        if (sPis.existe && (sPis.tipo != 1 || sPis.extra == 1)) {
            for (const char* z : {"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS",
                                  "VALOR_PIS_NFE", "VALOR_COFINS_NFE"})
                p(z)->SetAsFloat(0);
            credito("CREDITA_PIS", false);
            credito("CREDITA_COFINS", false);
        } else {
            p("ALIQUOTA_PIS")->SetAsFloat(Num(aux, "AliquotaPis"));
            p("ALIQUOTA_PERCENTUAL_PIS")->SetAsFloat(Num(aux, "AliquotaPis"));
            p("ALIQUOTA_COFINS")->SetAsFloat(Num(aux, "AliquotaCofins"));
            p("ALIQUOTA_PERCENTUAL_COFINS")->SetAsFloat(Num(aux, "AliquotaCofins"));
            p("VALOR_PIS_NFE")->SetAsFloat(Num(aux, "ValorPIS"));
            p("VALOR_COFINS_NFE")->SetAsFloat(Num(aux, "ValorCofins"));
            credito("CREDITA_PIS", true);
            credito("CREDITA_COFINS", true);
        }
        // Bases a CT-e left at 0 stay 0 here unless it is treated like an NF-e; basesPeloValor may
        // still fill them further down.
        if (!o.cte || o.cteBasesComoNFe) {
            if (Num(aux, "BaseCalculoPIS") == 0) F(aux, "BaseCalculoPIS")->SetAsFloat(baseItem);
            if (Num(aux, "BaseCalculoCofins") == 0) F(aux, "BaseCalculoCofins")->SetAsFloat(baseItem);
        }
        p("BASE_CALCULO_PIS")->SetAsFloat(Num(aux, "BaseCalculoPIS"));
        p("BASE_CALCULO_COFINS")->SetAsFloat(Num(aux, "BaseCalculoCofins"));
        // Replaces the document's PIS value once the base is settled: a base of 98 at 1.65 percent
        // gives 1.617, which is not rounded here. The rate is 0 in the branch without credit, so
        // that case is skipped. COFINS works the same way.
        if (o.recalculaValores && p("ALIQUOTA_PIS")->AsFloat() > 0) {
            F(aux, "ValorPIS")->SetAsFloat(p("BASE_CALCULO_PIS")->AsFloat() * p("ALIQUOTA_PIS")->AsFloat() / 100);
            p("VALOR_PIS_NFE")->SetAsFloat(Num(aux, "ValorPIS"));
        }
        if (o.recalculaValores && p("ALIQUOTA_COFINS")->AsFloat() > 0) {
            F(aux, "ValorCofins")->SetAsFloat(p("BASE_CALCULO_COFINS")->AsFloat() * p("ALIQUOTA_COFINS")->AsFloat() / 100);
            p("VALOR_COFINS_NFE")->SetAsFloat(Num(aux, "ValorCofins"));
        }
        // Ends the edit begun before the IPI step. The code below only reads aux, so it writes
        // nothing more to the row.
        aux.Post();

        p("REDUCAO_ICMS")->SetAsFloat(Num(aux, "ReducaoIcms"));
        p("VALOR_DESCONTO_ITEM")->SetAsFloat(desconto);
        p("UNIDADE_ENTRADA")->SetAsString(Txt(aux, o.unidadeEntradaDoMaterial ? "UnidadeMaterial" : "UnidadeEstoque"));
        // A missing CFOP goes in as null, and the credit type and base subqueries, which filter by
        // it, then find nothing and give null too.
        p("CODIGO_NATUREZA_OPERACAO")->SetValue(NuloSeVazio(F(aux, "CfopPara")));
        p("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(Txt(aux, "IcmsPara"));
        p("SITUACAO_TRIBUTARIA_ICMS")->SetValue(o.situacaoIcmsPreenchida ? QVariant(Txt(aux, "IcmsPara")) : QVariant());
        p("BASE_CALCULO_ICMS_ST")->SetAsFloat(Num(aux, "BaseCalculoIcmsST"));
        p("ALIQUOTA_ICMS_ST")->SetAsFloat(Num(aux, "AliquotaIcmsST"));
        p("VALOR_ICMS_ST")->SetAsFloat(Num(aux, "ValorIcmsST"));
        // Runs after all five base parameters have been set, since it fills only those still at 0,
        // among them the IPI base of an item without credit. The tax values were worked out
        // earlier and do not follow this change, and aux keeps its own bases.
        if (o.basesPeloValor)
            for (const char* b : {"BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "BASE_CALCULO_ICMS", "BASE_CALCULO_ICMS_ST", "BASE_CALCULO_IPI"})
                if (p(b)->AsFloat() == 0) p(b)->SetAsFloat(hostdb::decimal::sub(valor, desconto));
        p("SITUACAO_TRIBUTARIA_IPI")->SetAsString(ipi);
        p("SITUACAO_TRIBUTARIA_PIS")->SetAsString(Txt(aux, "CofinsPara"));
        p("SITUACAO_TRIBUTARIA_COFINS")->SetAsString(Txt(aux, "CofinsPara"));
        p("VALOR_FRETE")->SetAsFloat(Num(aux, "ValorFrete"));
        p("DESPESAS_ACESSORIAS")->SetAsFloat(Num(aux, "DespesasAcessorias"));
        p("DESTACA_MATERIAL")->SetAsInteger(o.destacaIpiDoMaterial ? 1 : 0);
        // Items taxed automatically are stored with their tax values not released; PIS and COFINS
        // additionally need liberaPisCofins. With that option off, ICMS, IPI and ISS can be
        // released while PIS and COFINS are not.
        p("LIBERADO")->SetAsInteger(o.impostoAutomatico ? 0 : 1);
        p("LIBERADO_PIS_COFINS")->SetAsInteger(o.liberaPisCofins && !o.impostoAutomatico ? 1 : 0);
        p("QUANTIDADE_CAIXA")->SetValue(o.quantidadeCaixa ? F(aux, "QtdeCxPc")->Value() : QVariant());
        // The rule ids are sent only under the option that makes the grouping copy them into aux;
        // otherwise the columns are null. Each pair links a parameter to its aux field, whose
        // names differ in case.
        for (const auto& [param, campo] : {std::pair{"ID_PARAMETRO_IMP_ENT_ICMS", "id_parametro_imp_ent_ICMS"},
                                          std::pair{"ID_PARAMETRO_IMP_ENT_IPI", "id_parametro_imp_ent_IPI"},
                                          std::pair{"ID_PARAMETRO_IMP_ENT_PISCOFINS", "id_parametro_imp_ent_PISCOFINS"}})
            p(param)->SetValue(o.impostoAutomatico ? F(aux, campo)->Value() : QVariant());
        // Parameter and aux field share one name here, so the same text serves both. Empty fields
        // become null, not 0.
        for (const char* st : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
                               "VALOR_ICMS_ST_RETIDO", "FORMATO_ICMS_ST_RETIDO"})
            p(st)->SetValue(o.stRetido ? NuloSeVazio(F(aux, st)) : QVariant());
        insere.ExecSQL();
        // Called once per inserted CT-e item, after its row has been sent, so the callback can
        // rely on that insert having run.
        if (o.cte && o.aposInserirCte) o.aposInserirCte();
        aux.Next();
    }
}

// ---- Mapping upkeep ----

void AtualizaMaterialFornecedor(const data::Dataset& itens, double codigoFornecedor, const TOpcoesDePara& o) {
    const QString de = Txt(itens, "ProdutoDe");
    // With this option a supplier code that has no digits leaves the mapping alone. The check
    // comes before any database access.
    if (o.pulaCodigoSemDigitos && SomenteDigitos(de).isEmpty()) return;
    // Keeps one supplier code per supplier and material: finds the existing link, corrects its
    // code if it differs, or creates the link. The supplier is searched by CGC when the options
    // give one, otherwise by its code. If several links exist, the ordering makes the one with the
    // lowest sequential count.
    data::Query busca(&Data_Base());
    const bool porCgc = !o.cgcFornecedor.isEmpty();
    busca.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR\n"
                                       "  FROM VELDA_MAT.MATERIAL_FORNECEDOR\n"
                                       " WHERE CODIGO_FORNECEDOR = ") +
                        (porCgc ? QStringLiteral("(SELECT F.CODIGO_FORNECEDOR FROM VELDA_MAT.FORNECEDOR F WHERE F.CGC = :CGC)")
                                : QStringLiteral(":CODIGO_FORNECEDOR")) +
                        QStringLiteral(" AND CODIGO_MATERIAL = VELDA.SO_NUMERO(:CODIGO_MATERIAL)\n"
                                       " ORDER BY SEQUENCIAL_MATERIAL_FORNECEDOR"));
    if (porCgc)
        busca.ParamByName(QStringLiteral("CGC"))->SetAsString(o.cgcFornecedor);
    else
        busca.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codigoFornecedor);
    busca.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(Txt(itens, "ProdutoPara"));
    busca.Open();
    if (!busca.IsEmpty()) {
        // The same code is already on record, so there is nothing to write.
        if (busca.FieldByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))->AsString() == de) return;
        data::Query altera(&Data_Base());
        QString sql = QStringLiteral("UPDATE VELDA_MAT.MATERIAL_FORNECEDOR SET CODIGO_MATERIAL_FORNECEDOR = VELDA.SO_NUMERO(:CODIGO)\n"
                                     " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :SEQUENCIAL");
        // Unless the code is always to be updated, the change is held back when another link of
        // the same supplier and material already has it, which avoids two links with an equal
        // code. The statement then changes no row and raises no error.
        if (!o.atualizaCodigoSempre)
            sql += QStringLiteral("\n   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.MATERIAL_FORNECEDOR O\n"
                                  "                    WHERE O.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
                                  "                      AND O.CODIGO_MATERIAL = VELDA.SO_NUMERO(:CODIGO_MATERIAL)\n"
                                  "                      AND O.CODIGO_MATERIAL_FORNECEDOR = VELDA.SO_NUMERO(:CODIGO))");
        altera.SQL().SetText(sql);
        altera.ParamByName(QStringLiteral("CODIGO"))->SetAsString(de);
        altera.ParamByName(QStringLiteral("SEQUENCIAL"))->SetValue(busca.FieldByName(QStringLiteral("SEQUENCIAL_MATERIAL_FORNECEDOR"))->Value());
        // These two parameters exist only in the longer SQL text, so they are set under the same
        // condition that added it.
        if (!o.atualizaCodigoSempre) {
            altera.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codigoFornecedor);
            altera.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(Txt(itens, "ProdutoPara"));
        }
        altera.ExecSQL();
        return;
    }
    data::Query insere(&Data_Base());
    // Reached only when no link was found. The unit comes from the material's own record, not from
    // the document; MAX keeps the subquery to one value, null if the material is not there.
    insere.SQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, DESCRICAO,\n"
        "       CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR)\n"
        "SELECT :SEQUENCIAL, :CODIGO_FORNECEDOR, :CODIGO_MATERIAL, :DESCRICAO,\n"
        "       (SELECT MAX(M.UNIDADE_MEDIDA) FROM VELDA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL),\n"
        "       VELDA.SO_NUMERO(:CODIGO)\n"
        "  FROM DUAL"));
    insere.ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_MATERIAL_FORNECEDOR")));
    insere.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsFloat(codigoFornecedor);
    insere.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(Txt(itens, "ProdutoPara"));
    insere.ParamByName(QStringLiteral("DESCRICAO"))->SetAsString(Txt(itens, "DescricaoProdutoPara"));
    insere.ParamByName(QStringLiteral("CODIGO"))->SetAsString(de);
    insere.ExecSQL();
}

namespace {

// Describes one mapping table for GravaDePara. The names are pasted into the SQL text, so they
// must be constants of the program; the codes themselves travel as parameters.
struct DePara {
    const char* tabela;
    const char* colunaDe;
    const char* colunaPara;
    const char* chave;
    const char* sequencia;
};

// Updates the target code of a category and source code, or inserts the pair if it is new. The
// latest import therefore decides the mapping, and a source code has its own target in each
// category.
void GravaDePara(const DePara& t, const QVariant& categoria, const QString& de, const QString& para) {
    data::Query busca(&Data_Base());
    busca.SQL().SetText(QStringLiteral("SELECT 1 EXISTE FROM VELDA_MAT.%1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND %2 = :DE")
                            .arg(QLatin1String(t.tabela), QLatin1String(t.colunaDe)));
    busca.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(categoria);
    busca.ParamByName(QStringLiteral("DE"))->SetAsString(de);
    busca.Open();
    data::Query grava(&Data_Base());
    if (!busca.IsEmpty()) {
        grava.SQL().SetText(QStringLiteral("UPDATE VELDA_MAT.%1 SET %3 = :PARA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND %2 = :DE")
                                .arg(QLatin1String(t.tabela), QLatin1String(t.colunaDe), QLatin1String(t.colunaPara)));
    } else {
        // Placeholders are numbered, not taken in order: %4 is the key column, listed first. A
        // sequence number is drawn only in this branch; ID does not exist in the UPDATE text.
        grava.SQL().SetText(QStringLiteral("INSERT INTO VELDA_MAT.%1 (%4, SEQUENCIAL_CATEGORIA_ENTRADA, %2, %3) VALUES (:ID, :CATEGORIA, :DE, :PARA)")
                                .arg(QLatin1String(t.tabela), QLatin1String(t.colunaDe), QLatin1String(t.colunaPara),
                                     QLatin1String(t.chave)));
        grava.ParamByName(QStringLiteral("ID"))->SetAsFloat(ProximoSequencial(QString::fromLatin1(t.sequencia)));
    }
    // Both texts use these three parameter names, so they are set once for either statement.
    grava.ParamByName(QStringLiteral("CATEGORIA"))->SetValue(categoria);
    grava.ParamByName(QStringLiteral("DE"))->SetAsString(de);
    grava.ParamByName(QStringLiteral("PARA"))->SetAsString(para);
    grava.ExecSQL();
}

}  // namespace

// Learns from one item row: first the conversion factor of the supplier's unit for the material,
// then the mappings of CFOP, ICMS, IPI and PIS/COFINS codes for the category.
void AtualizaConversaoDePara(const data::Dataset& itens, const QVariant& categoria, const TOpcoesDePara& o) {
    const QString material = Txt(itens, "ProdutoPara");
    const QString unidade = o.unidadeMaiuscula ? Txt(itens, "UnidadeMedida").toUpper() : Txt(itens, "UnidadeMedida");
    // Without a unit there is no conversion to learn, but the mappings below are still written.
    if (!Txt(itens, "UnidadeMedida").isEmpty()) {
        data::Query busca(&Data_Base());
        // Aggregates without GROUP BY always return one row, so QTDE can be read without an
        // emptiness check: 0 means the unit is not registered for this material.
        busca.SQL().SetText(QStringLiteral("SELECT MAX(UNIDADE_DEFAULT) UNIDADE_DEFAULT, COUNT(*) QTDE FROM VELDA_MAT.CONVERSAO_UNIDADE\n"
                                           " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"));
        busca.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(material);
        busca.ParamByName(QStringLiteral("UNIDADE"))->SetAsString(unidade);
        busca.Open();
        data::Query grava(&Data_Base());
        if (busca.FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0) {
            grava.SQL().SetText(QStringLiteral("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,\n"
                                               "       FATOR_CONVERSAO, UNIDADE_DEFAULT) VALUES (:CODIGO_MATERIAL, :UNIDADE, :FATOR, 0)"));
        } else if (busca.FieldByName(QStringLiteral("UNIDADE_DEFAULT"))->AsInteger() != 1) {
            // The material's own unit keeps its factor.
            grava.SQL().SetText(QStringLiteral("UPDATE VELDA_MAT.CONVERSAO_UNIDADE SET FATOR_CONVERSAO = :FATOR\n"
                                               " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE"));
        }
        // An empty text means that neither branch applied: the conversion exists and is the
        // material's default unit, whose factor must stay.
        if (!grava.SQL().Text().isEmpty()) {
            grava.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsString(material);
            grava.ParamByName(QStringLiteral("UNIDADE"))->SetAsString(unidade);
            grava.ParamByName(QStringLiteral("FATOR"))->SetAsFloat(Num(itens, "FatorConversao"));
            grava.ExecSQL();
        }
    }
    // A marked row ends here, after its unit conversion.
    if (LinhaAgrupada(itens)) return;
    GravaDePara({"DEPARA_NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA",
                 "ID_DEPARA_NATUREZA_OPERACAO", "VELDA_MAT.SQ_DEPARA_NATUREZA_OPERACAO"},
                categoria, Txt(itens, "CfopDe"), Txt(itens, "CfopPara"));
    // A blank source code is filed as 000, so documents without an ICMS code also find their
    // mapping.
    const QString icmsDe = Txt(itens, "IcmsDe");
    GravaDePara({"DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE", "CODIGO_ST_PARA", "ID_DEPARA_ST",
                 "VELDA_MAT.SQ_DEPARA_SITUACAO_TRIBUTARIA"},
                categoria, icmsDe.isEmpty() ? QStringLiteral("000") : icmsDe, Txt(itens, "IcmsPara"));
    // Source and target are both brought to three digits, and a blank source is filed as 049.
    // Whoever looks the mapping up has to form the code the same way.
    const QString ipiDe = Txt(itens, "IpiDe");
    GravaDePara({"DEPARA_SITUACAO_TRIBUTARIA_IPI", "CODIGO_SITUACAO_IPI_DE", "CODIGO_SITUACAO_IPI_PARA", "ID_DEPARA_ST_IPI",
                 "VELDA_MAT.SQ_DEPARA_ST_IPI"},
                categoria, ipiDe.isEmpty() ? QStringLiteral("049") : ZerosEsquerda(ipiDe, 3),
                ZerosEsquerda(Txt(itens, "IpiPara"), 3));
    // There is no substitute for a blank source code here, so nothing is learned in that case.
    const QString cofinsDe = Txt(itens, "CofinsDe");
    if (!cofinsDe.isEmpty())
        GravaDePara({"DEPARA_ST_PIS_COFINS", "CODIGO_ST_PIS_COFINS_DE", "CODIGO_ST_PIS_COFINS_PARA", "ID_DEPARA_ST_PIS_COFINS",
                     "VELDA_MAT.SQ_DEPARA_ST_PIS_COFINS"},
                    categoria, cofinsDe, Txt(itens, "CofinsPara"));
}

// ---- Payable titles ----

void GravaTitulosNotaEntrada(data::MemoryDataset& titulos, const TDadosTitulosNota& d, const TOpcoesTitulos& o) {
    // Stores a pending edit, then walks the titles in order of due date. For each one it checks
    // the supplier, creates the title or links an existing advance, and then runs the cost and
    // approval block.
    if (titulos.State() != data::dsBrowse) titulos.Post();
    titulos.SetIndexFieldNames(QStringLiteral("DataVencimento"));
    titulos.First();
    // i counts advances too although they get no new number, so for note 1234 with an advance in
    // second place the new titles are 1234-1 and 1234-3.
    for (int i = 0; !titulos.Eof(); ++i, titulos.Next()) {
        const double fornecedor = Num(titulos, "Fornecedor");
        const QVariant entidade = BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"), QStringLiteral("ID_ENTIDADE"),
                                                  QStringLiteral("CODIGO_FORNECEDOR"), Txt(titulos, "Fornecedor"));
        bool ok = false;
        const double idEntidade = entidade.toString().toDouble(&ok);
        // An empty or non-numeric entity id, such as when the supplier is not found, stops here
        // instead of being looked up as 0.
        if (!ok) throw rtl::EConvertError(QStringLiteral("'%1' não é um número válido").arg(entidade.toString()));
        if (!EntidadeAtiva(idEntidade)) {
            const QString texto = QStringLiteral("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
            // With a callback the message is handed over and Abort ends the run; without one the
            // exception carries the text, prefixed with the note number so that the note can be
            // told apart.
            if (o.fornecedorInativo) {
                o.fornecedorInativo(texto);
                rtl::Abort();
            }
            throw rtl::Exception(d.nNF + QStringLiteral(" - ") + texto);
        }
        double k = 0;
        // An advance is a title that already exists. It is linked to the note instead of being
        // inserted, and its own number goes on to the cost step.
        if (o.comAdiantamentos && F(titulos, "Adiantamento")->AsInteger() == 1) {
            k = Num(titulos, "SequencialTitulo");
            data::Query liga(&Data_Base());
            liga.SQL().SetText(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
                                              " WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"));
            liga.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(d.sequencialNotaEntrada);
            liga.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(k);
            liga.ExecSQL();
            data::Query pagos(&Data_Base());
            // Runs after the link was written and sums what was paid on the note's titles, leaving
            // out those tied to a tax entry. NVL turns the sum of no rows into 0.
            pagos.SQL().SetText(QStringLiteral("SELECT NVL(SUM(V.VALOR_PAGO), 0) VALOR FROM VELDA_MAT.VENCIMENTOS_NOTA V\n"
                                               "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\n"
                                               " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL"));
            pagos.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(d.sequencialNotaEntrada);
            pagos.Open();
            const double v = pagos.FieldByName(QStringLiteral("VALOR"))->AsFloat();
            if (v == 0 && d.valorTotalNota == 0)
                throw rtl::Exception(d.nNF + QStringLiteral("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"));
            // With a note total of 1000 and 1200 paid, this raises; exactly 1000 passes. The link
            // has already been written by then, and taking it back is left to the caller's
            // transaction.
            if (v > d.valorTotalNota)
                throw rtl::Exception(d.nNF + QStringLiteral("Atenção! Não é possível adicionar título, pois a somatória dos títulos "
                                                            "é superior ao valor total da nota!"));
        } else {
            k = ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_TITULO_PAGAR"));
            data::Query insere(&Data_Base());
            // The due date fills both the original and the current due date, and all charges and
            // discounts start at 0. The kind of title is the default from the company's material
            // parameters, and the index comes from the stored note.
            insere.SQL().SetText(QStringLiteral(
                "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL,\n"
                "       DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, VALOR_PAGO, ABATIMENTO, DESPESAS,\n"
                "       DESCONTO_DIARIO, JUROS_MULTA, JUROS_MORA, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_EMPRESA, CODIGO_INDICE,\n"
                "       NUMERO_TITULO_BANCO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA_LOCAL)\n"
                "SELECT :SEQUENCIAL, :FORNECEDOR, :EMISSAO, :VENCIMENTO, :VENCIMENTO, :VALOR, :NUMERO, 0, 0, 0, 0, 0, 0, 0, 0, 0,\n"
                "       (SELECT MAX(P.SEQUENCIAL_ESPECIE_DEFAULT) FROM VELDA_MAT.PARAMETRO_MATERIAIS P WHERE P.CODIGO_EMPRESA = :EMPRESA),\n"
                "       'M', :EMPRESA, (SELECT N.CODIGO_INDICE FROM VELDA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA),\n"
                "       '.', :NOTA, :EMPRESA_LOCAL\n"
                "  FROM DUAL"));
            insere.ParamByName(QStringLiteral("SEQUENCIAL"))->SetAsFloat(k);
            insere.ParamByName(QStringLiteral("FORNECEDOR"))->SetAsFloat(fornecedor);
            // The title's issue date is the date of entry, not the date on the supplier's
            // document.
            insere.ParamByName(QStringLiteral("EMISSAO"))->SetValue(d.dataEntrada);
            insere.ParamByName(QStringLiteral("VENCIMENTO"))->SetValue(F(titulos, "DataVencimento")->Value());
            // The value the grid shows: two decimals.
            insere.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(rtl::SimpleRoundTo(Num(titulos, "Valor"), -2));
            insere.ParamByName(QStringLiteral("NUMERO"))->SetAsString(d.numeroNota + QStringLiteral("-") + QString::number(i + 1));
            insere.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(d.codigoEmpresa);
            insere.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(d.sequencialNotaEntrada);
            insere.ParamByName(QStringLiteral("EMPRESA_LOCAL"))->SetAsFloat(d.codigoEmpresaLocal);
            insere.ExecSQL();
        }
        // Runs for new and linked titles alike, with k pointing at either. The cost is generated
        // before the approval is set, and the approval touches only a title not yet at 'A'; NVL
        // makes an empty status count as not approved.
        data::Query custo(&Data_Base());
        custo.SQL().SetText(QStringLiteral(
            "BEGIN\n"
            "  VELDA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:NOTA, :TITULO);\n"
            "  IF :APROVADO = 1 THEN\n"
            "    VELDA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
            "    UPDATE VELDA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A'\n"
            "     WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO AND NVL(SITUACAO_APROVACAO, ' ') <> 'A';\n"
            "    VELDA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
            "  END IF;\n"
            "END;"));
        custo.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(d.sequencialNotaEntrada);
        custo.ParamByName(QStringLiteral("TITULO"))->SetAsFloat(k);
        // Only the exact text 1 in the grid approves the title; an empty field or anything else
        // leaves its status alone.
        custo.ParamByName(QStringLiteral("APROVADO"))->SetAsInteger(Txt(titulos, "Aprovado") == QLatin1String("1") ? 1 : 0);
        custo.ExecSQL();
    }
}
