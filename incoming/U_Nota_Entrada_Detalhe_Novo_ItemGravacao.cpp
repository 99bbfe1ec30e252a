// TF_Nota_Entrada_Detalhe_Novo: what an item save relies on. The warehouse check, the regeneration of the
// note's automatic tax lines, and the cost-distribution divergence that holds back the payable titles.

#include <QRegularExpression>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace {

// Gives the note row held by the register form. The pointer is used without a test, so
// F_Nota_Entrada_Novo must exist before the routines below run.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// A null column counts as zero, so the sums below need no null test. Code that must tell null from
// zero asks the field itself, as ValidaAlmoxarifado does with ATIVO.
double Valor(data::Dataset& ds, const char* nome) {
    data::Field* f = ds.FieldByName(QLatin1String(nome));
    return f->IsNull() ? 0.0 : f->AsFloat();
}

// Prints ten decimals, then strips the trailing zeros and a point left bare: 12.5 goes through
// 12.5000000000 back to 12.5, and 100 through 100.0000000000 back to 100. The fixed decimals
// guarantee a point, so the zeros of a whole number are not cut.
QString Numero(double v) {
    return QString::number(v, 'f', 10).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// ItemComDivergenciaRateio compares these texts instead of the doubles, so floating-point residue
// that vanishes at two decimals is no divergence.
QString Formata(double v) {
    return rtl::FormatFloat(QStringLiteral("##,###,###,##0.00"), v);
}

}  // namespace

// Returns the warehouse's name, or shows an error and returns an empty string. It does not raise,
// so the caller has to test the result before going on.
QString TF_Nota_Entrada_Detalhe_Novo::ValidaAlmoxarifado(double almoxarifado, double empresa, double material) {
    data::Query q(&Data_Base());
    // One query checks both the company and the stock row of the material, so an empty result
    // cannot tell which of them failed; the message therefore names both.
    q.SQL().SetText(QStringLiteral(
        "SELECT A.NOME, A.CODIGO_ALMOXARIFADO, E.ATIVO\n"
        "  FROM VELDA_MAT.V_ALMOXARIFADO A\n"
        "  JOIN VELDA_MAT.ESTOQUE E ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
        " WHERE A.CODIGO_EMPRESA = :empresa AND E.CODIGO_MATERIAL = :material\n"
        "   AND A.CODIGO_ALMOXARIFADO = :almoxarifado"));
    q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q.ParamByName(QStringLiteral("material"))->SetAsFloat(material);
    q.ParamByName(QStringLiteral("almoxarifado"))->SetAsFloat(almoxarifado);
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO: O almoxarifado ") + Numero(almoxarifado) +
                           QStringLiteral(" não pertence a empresa ") + Numero(empresa) +
                           QStringLiteral(", ou não pertence ao material ") + Numero(material) +
                           QStringLiteral("! Por favor, verifique! "),
                       ui::mtError, {ui::mbOK});
        return QString();
    }
    // Only a stored zero blocks. Valor also gives zero for null, and the second test is what lets
    // a stock row with a null ATIVO pass.
    if (Valor(q, "ATIVO") == 0 && !q.FieldByName(QStringLiteral("ATIVO"))->IsNull()) {
        ui::MessageDlg(QStringLiteral("Operação não permitida! Almoxarifado ") + Numero(almoxarifado) +
                           QStringLiteral(" desativado para o Material ") + Numero(material) +
                           QStringLiteral("! Verifique o cadastro de Materiais!"),
                       ui::mtError, {ui::mbOK});
        return QString();
    }
    return q.FieldByName(QStringLiteral("NOME"))->AsString();
}

void TF_Nota_Entrada_Detalhe_Novo::RegeneraTributacaoAutomatica() {
    // One block: a generation that fails takes the delete of the old lines back with it (a failing block
    // undoes its own writes), so no later commit can leave the note without its lines.
    data::Query q(&Data_Base());
    // A line with a null ORIGEM counts as automatic and is deleted too; lines of another origin
    // stay. The COMMIT also makes permanent whatever else is pending in the same database session.
    q.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  DELETE FROM VELDA_MAT.TRIBUTACAO_ENTRADA\n"
        "   WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND NVL(ORIGEM, 'A') = 'A';\n"
        "  VELDA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM(:nota);\n"
        "  COMMIT;\n"

        "END;"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q.ExecSQL();
}

// Works on the row Q_Item_Entrada stands on. With a total of 100, a note discount of 10, freight
// of 5 and expenses of 2 the cost lines must add up to 97.
bool TF_Nota_Entrada_Detalhe_Novo::ItemComDivergenciaRateio() {
    data::Query& i = Q_Item_Entrada;
    const double produtos = Valor(Nota(), "TOTAL_PRODUTOS") + Valor(Nota(), "VALOR_SERVICO");
    double esperado = Valor(i, "VALOR_TOTAL");
    // DESCONTO_NOTA is ignored, even when filled, unless the note itself has a discount and a
    // positive total of products and services.
    if (Valor(Nota(), "DESCONTOS") > 0 && produtos > 0) esperado -= Valor(i, "DESCONTO_NOTA");
    esperado += Valor(i, "VALOR_FRETE") + Valor(i, "DESPESAS_ACESSORIAS");

    data::Query c(&Data_Base());
    // SUM over no rows is null, and the outer NVL makes it zero, so an item without cost lines
    // diverges unless its expected value also rounds to zero.
    c.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(NVL(VALOR, 0)), 0) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND CODIGO_MATERIAL = :material AND CODIGO_ALMOXARIFADO = :almoxarifado"));
    c.ParamByName(QStringLiteral("nota"))->SetValue(i.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    c.ParamByName(QStringLiteral("material"))->SetValue(i.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    c.ParamByName(QStringLiteral("almoxarifado"))->SetValue(i.FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value());
    c.Open();
    // A zero-value item (a bonus) expects "0,00": it diverges only when it carries cost lines.
    return Formata(esperado) != Formata(c.Fields(0)->AsFloat());
}

// Checks every item before payable titles are added and gathers the material codes of the
// divergent ones. It moves the item cursor and leaves it on the first row.
void TF_Nota_Entrada_Detalhe_Novo::verificaDivergenciaRateioItem() {
    QString lista;
    data::Query cat(&Data_Base());
    cat.SQL().SetText(QStringLiteral("SELECT NVL(OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0) FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA "
                                     "WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :categoria"));
    for (Q_Item_Entrada.First(); !Q_Item_Entrada.Eof(); Q_Item_Entrada.Next()) {
        cat.Close();
        cat.ParamByName(QStringLiteral("categoria"))
            ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"))->Value());
        cat.Open();
        const bool porCategoria = !cat.IsEmpty() && cat.Fields(0)->AsFloat() == 1;
        // An item is held to the distribution when the category asks for it or when the item
        // itself is marked APLICACAO_DIRETA; other items are not compared.
        if ((porCategoria || Valor(Q_Item_Entrada, "APLICACAO_DIRETA") == 1) && ItemComDivergenciaRateio()) {
            if (!lista.isEmpty()) lista += QLatin1Char(',');
            lista += Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString();
        }
    }
    Q_Item_Entrada.First();
    if (lista.isEmpty()) return;
    ui::MessageDlg(QStringLiteral("Existem os itens (") + lista +
                       QStringLiteral(") com divergência de rateio de custo. Necessário ajustar antes de adicionar os "
                                      "títulos a pagar!"),
                   ui::mtInformation, {ui::mbOK});
    // Abort leaves by exception, so the caller's remaining steps do not run; with an empty list
    // the routine simply returns.
    rtl::Abort();
}
