// TF_Nota_Entrada_Detalhe_Item_Novo: the item's values. The merchandise value, the purchase price, the
// item total and the stock unit cost ("Custo Médio Unitário"), which follows the chain of complementary
// notes of the item's note and spreads the note's discount, expenses and credited taxes over the item;
// the rounding routines the tax entries use.

#include <cmath>
#include <set>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"

using item_campos::Numero;
using item_campos::Escreve;

namespace {

// The cost's money steps round through the text "0.00" (ties away from zero).
double r2(double valor) {
    return rtl::StrToFloat(rtl::FormatFloat(QStringLiteral("0.00"), valor));
}

QString Chave(const data::Dataset* d) {
    if (!d || !d->Active() || d->IsEmpty()) return QString();
    const data::Field* f = d->FindField(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"));
    return f ? f->AsString() : QString();
}

// Both walks read the note's number, series and counterpart: the supplier, or the customer on a return.
const char* const kColunasCadeia =
    "SELECT NE2.SEQUENCIAL_NOTA_ENTRADA, NE2.CODIGO_EMPRESA,\n"
    "       DECODE(NVL(C2.DEVOLUCAO, 0), 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE) COD_CLI_FOR,\n"
    "       NVL(C2.DEVOLUCAO, 0) DEVOLUCAO\n";

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::LigaValores() {
    for (auto [q, nome] : {std::pair{&Q_NF_Complementar, "Q_NF_Complementar"}, std::pair{&Q_NF_Origem, "Q_NF_Origem"},
                           std::pair{&Q_NF_Item, "Q_NF_Item"}}) {
        q->SetDatabase(&Data_Base());
        q->SetName(QLatin1String(nome));
    }
    Q_NF_Complementar.SQL().SetText(QLatin1String(kColunasCadeia) + QStringLiteral(
        "  FROM VELDA_MAT.NOTA_ENTRADA NE, VELDA_MAT.NOTA_ENTRADA NE2, VELDA_MAT.CATEGORIA_NOTA_ENTRADA C2\n"
        " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        "   AND NE.CODIGO_EMPRESA = :empresa\n"
        "   AND NE2.NOTA_COMPLEMENTO = NE.NOTA_ENTRADA\n"
        "   AND NE2.SERIE_COMPLEMENTO = NE.SERIE\n"
        "   AND C2.SEQUENCIAL_CATEGORIA_NOTA_ENT (+) = NE2.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
        "   AND DECODE(:devolucao, 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE) = :cli_for\n"
        " ORDER BY NE2.SEQUENCIAL_NOTA_ENTRADA"));
    // Here NE2 is the note found: the one the given note NE complements.
    Q_NF_Origem.SQL().SetText(QLatin1String(kColunasCadeia) + QStringLiteral(
        "  FROM VELDA_MAT.NOTA_ENTRADA NE, VELDA_MAT.NOTA_ENTRADA NE2, VELDA_MAT.CATEGORIA_NOTA_ENTRADA C2\n"
        " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        "   AND NE.CODIGO_EMPRESA = :empresa\n"
        "   AND NE2.NOTA_ENTRADA = NE.NOTA_COMPLEMENTO\n"
        "   AND NE2.SERIE = NE.SERIE_COMPLEMENTO\n"
        "   AND C2.SEQUENCIAL_CATEGORIA_NOTA_ENT (+) = NE2.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
        "   AND DECODE(:devolucao, 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE) = :cli_for\n"
        " ORDER BY NE2.SEQUENCIAL_NOTA_ENTRADA"));
    // A stored item under the names the screen's row has, so that one cost rule reads both.
    Q_NF_Item.SQL().SetText(QStringLiteral(
        "SELECT I.*, N.CODIGO_INDICE, N.DATA_EMISSAO, N.CODIGO_EMPRESA,\n"
        "       N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, N.DESCONTOS DESCONTOS_NOTA,\n"
        "       N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA\n"
        "  FROM VELDA_MAT.ITEM_ENTRADA I, VELDA_MAT.NOTA_ENTRADA N\n"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
        "   AND I.CODIGO_MATERIAL = :codigo_material\n"
        "   AND N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"));
}

double TF_Nota_Entrada_Detalhe_Item_Novo::Redonda(int casasDecimais, double VR) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("select /*PRG #1757*/ round(:valor,:casas_decimais) valor from dual "));
    q.ParamByName(QStringLiteral("valor"))->SetAsFloat(VR);
    q.ParamByName(QStringLiteral("casas_decimais"))->SetAsInteger(casasDecimais);
    q.Open();
    return q.FieldByName(QStringLiteral("valor"))->AsFloat();
}

double TF_Nota_Entrada_Detalhe_Item_Novo::RedondaValores(unsigned char Casas, double Vr) {
    return ArredondaDecimais(0, Vr * std::pow(10.0, Casas)) / 100;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total_Item(ui::Component&) {
    if (!MainTable) return;
    data::Query& i = *MainTable;
    const double bruto = Redonda(2, Numero(i, "QUANTIDADE_CONVERSAO") * Numero(i, "VALOR_UNITARIO_ITEM"));
    if (ComparaDecimais(2, Numero(i, "VALOR_DESCONTO_ITEM"), bruto) > 0) {
        ui::MessageDlg(QStringLiteral("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços."),
                       ui::mtWarning, {ui::mbOK});
        i.FieldByName(QStringLiteral("VALOR_DESCONTO_ITEM"))->SetAsFloat(0);
        if (DBEdit17 && DBEdit17->CanFocus()) DBEdit17->SetFocus();
    }
    const double percentual = Numero(i, "PERCENTUAL_DESCONTO_ITEM");
    const double desconto = percentual != 0 ? bruto * percentual / 100 : Numero(i, "VALOR_DESCONTO_ITEM");
    if (bruto != 0)
        i.FieldByName(QStringLiteral("VALOR_MERCADORIA"))->SetAsFloat(hostdb::decimal::sub(bruto, desconto));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario_Item(ui::Component&) {
    if (!MainTable) return;
    data::Query& i = *MainTable;
    const double mercadoria = Numero(i, "VALOR_MERCADORIA");
    if (mercadoria <= 0 || Numero(i, "VALOR_UNITARIO_ITEM") > 0) return;
    const double percentual = Numero(i, "PERCENTUAL_DESCONTO_ITEM");
    const double bruto = percentual <= 0 ? hostdb::decimal::add(mercadoria, Numero(i, "VALOR_DESCONTO_ITEM"))
                                         : mercadoria / ((100 - percentual) / 100);
    // Without a purchase quantity there is no price to derive; an infinite one would be stored.
    const double quantidade = Numero(i, "QUANTIDADE_CONVERSAO");
    if (quantidade == 0) return;
    i.FieldByName(QStringLiteral("VALOR_UNITARIO_ITEM"))->SetAsFloat(bruto / quantidade);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total(ui::Component&) {
    if (!MainTable) return;
    data::Query& i = *MainTable;
    i.FieldByName(QStringLiteral("VALOR_TOTAL"))
        ->SetAsFloat(
            hostdb::decimal::add(hostdb::decimal::add(Numero(i, "VALOR_MERCADORIA"), Numero(i, "VALOR_IPI")),
                                 Numero(i, "VALOR_ICMS_ST")));
    old_total_item = new_total_item;
    new_total_item = Numero(i, "VALOR_TOTAL");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Unitario(ui::Component&) {
    Chamadas << QStringLiteral("Valor_Unitario ") + Chave(MainTable);
    CalculaCustoMedio(RegraCusto::Tela, Custo_medio_unit_old, Custo_medio_unit_new);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaTotaisNotaEntrada() {
    Chamadas << QStringLiteral("RecalculaTotaisNotaEntrada ") + Chave(MainTable);
    CalculaCustoMedio(RegraCusto::Tela, Custo_medio_unit_old, Custo_medio_unit_new);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ValorUnitarioImportacao(ui::Component&) {
    CalculaCustoMedio(RegraCusto::Importacao, Custo_medio_unit_old_importacao, Custo_medio_unit_new_importacao);
}

double TF_Nota_Entrada_Detalhe_Item_Novo::CustoItem(data::Dataset& item, RegraCusto regra) {
    const double mercadoria = Numero(item, "VALOR_MERCADORIA");
    // The import's rule takes the value before the item discount.
    const double bruto = regra == RegraCusto::Importacao ? mercadoria + Numero(item, "VALOR_DESCONTO_ITEM") : mercadoria;
    const double totalProdutos = Numero(item, "TOTAL_PRODUTOS_NOTA");
    double participacao = totalProdutos != 0 ? bruto * 100 / totalProdutos : 0;
    if (regra == RegraCusto::Importacao) {
        const double inteiro = std::trunc(participacao);
        participacao = inteiro + std::trunc((participacao - inteiro) * 100 + 0.0001) / 100;
    }
    const double desconto = r2(Numero(item, "DESCONTOS_NOTA") * participacao / 100);
    const double despesas = r2(Numero(item, "DESPESAS_ACESSORIAS_NOTA") * participacao / 100);
    const double frete = r2(Numero(item, "VALOR_FRETE"));

    const double creditoIpi = Numero(item, "CREDITA_IPI") == 1 ? r2(Numero(item, "IPI") * mercadoria / 100) : 0;
    double creditoIcms = 0;
    if (Numero(item, "CREDITA_ICMS") == 1) {
        const double liquido = r2(bruto) - desconto;
        const double reduzido = r2(liquido - liquido * r2(Numero(item, "REDUCAO_ICMS")) / 100);
        // A full reduction credits on the unreduced base.
        creditoIcms = reduzido != 0 ? r2(r2(Numero(item, "ICMS")) * reduzido / 100) : r2(liquido * r2(Numero(item, "ICMS")) / 100);
    }
    const double creditoPis = Numero(item, "CREDITA_PIS") == 1 ? r2(Numero(item, "VALOR_PIS_NFE")) : 0;
    const double creditoCofins = Numero(item, "CREDITA_COFINS") == 1 ? r2(Numero(item, "VALOR_COFINS_NFE")) : 0;
    const bool creditaSt = Numero(item, "CREDITA_ICMS_ST") == 1;
    const double st = creditaSt ? r2(Numero(item, "VALOR_ICMS_ST")) : 0;
    const double stRetido =
        creditaSt && Numero(item, "VALOR_ICMS_ST_RETIDO") > 0 && Numero(item, "VALOR_ICMS_ST") == 0 ? r2(Numero(item, "VALOR_ICMS_ST_RETIDO")) : 0;

    // The screen's own row gets its DIFAL recomputed, whichever row is being costed; the import's rule
    // recomputes it for monophasic items as well. The amount is added whatever "DIF (+)" says.
    if (regra == RegraCusto::Importacao) {
        const bool monofasico = V_TributacaoMonofasica;
        V_TributacaoMonofasica = false;
        try {
            CalculaDifalItem();
        } catch (...) {
            V_TributacaoMonofasica = monofasico;
            throw;
        }
        V_TributacaoMonofasica = monofasico;
    } else {
        CalculaDifalItem();
    }
    const double difal = r2(Numero(item, "VALOR_DIFERENCIAL_ALIQUOTA"));

    return r2(r2(bruto) + r2(Numero(item, "VALOR_IPI")) - creditoIpi - creditoIcms - creditoPis - creditoCofins - desconto +
              despesas + frete + st + stRetido + difal);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaCustoMedio(RegraCusto regra, double& antigo, double& novo) {
    if (!detalhe::EmEdicao(MainTable) || !F_Nota_Entrada_Novo) return;
    const data::Query& nota = F_Nota_Entrada_Novo->Q_Nota_Entrada;
    if (!nota.Active() || nota.IsEmpty()) return;
    data::Query& item = *MainTable;

    const double editada = Numero(nota, "SEQUENCIAL_NOTA_ENTRADA");
    double seq = editada;
    double emp = Numero(nota, "CODIGO_EMPRESA");
    double dev = 0;
    if (seq != 0) {
        const QVariant devolucao =
            BuscaValorCampo(QStringLiteral("VELDA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("DEVOLUCAO"),
                            QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"),
                            nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value());
        dev = devolucao.isValid() && !devolucao.isNull() ? devolucao.toDouble() : 0;
    }
    QVariant cf = nota.FieldByName(dev != 0 ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"))->Value();

    // Moves to the note the query finds; false when it finds none, or one the walk has already met (two
    // notes naming each other end the walk).
    auto segue = [&](data::Query& q, std::set<double>& visitadas) {
        q.Close();
        q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(emp);
        q.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(seq);
        q.ParamByName(QStringLiteral("devolucao"))->SetAsFloat(dev);
        q.ParamByName(QStringLiteral("cli_for"))->SetValue(cf);
        q.Open();
        if (q.IsEmpty()) return false;
        const double proxima = Numero(q, "SEQUENCIAL_NOTA_ENTRADA");
        if (!visitadas.insert(proxima).second) return false;
        seq = proxima;
        emp = Numero(q, "CODIGO_EMPRESA");
        cf = q.FieldByName(QStringLiteral("COD_CLI_FOR"))->Value();
        dev = Numero(q, "DEVOLUCAO");
        return true;
    };

    // Forward to the newest complement.
    std::set<double> adiante{seq};
    while (segue(Q_NF_Complementar, adiante)) {
    }

    // Back to the first note of the chain, adding up the material's cost in each.
    double total = 0;
    double quantidade = 0;
    std::set<double> atras{seq};
    do {
        if (seq != editada) {
            Q_NF_Item.Close();
            Q_NF_Item.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(seq);
            Q_NF_Item.ParamByName(QStringLiteral("codigo_material"))
                ->SetValue(item.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
            Q_NF_Item.Open();
            if (!Q_NF_Item.IsEmpty()) {
                total = r2(total + CustoItem(Q_NF_Item, regra));
                quantidade = Numero(Q_NF_Item, "QUANTIDADE_UND");
            }
            Q_NF_Item.Close();
        } else {
            Escreve(item, "CODIGO_EMPRESA", nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
            Escreve(item, "TOTAL_PRODUTOS_NOTA", nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->Value());
            Escreve(item, "DESCONTOS_NOTA", nota.FieldByName(QStringLiteral("DESCONTOS"))->Value());
            Escreve(item, "DESPESAS_ACESSORIAS_NOTA", nota.FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->Value());
            Escreve(item, "FRETE_NOTA", nota.FieldByName(QStringLiteral("FRETE"))->Value());
            total = r2(total + CustoItem(item, regra));
            quantidade = Numero(item, "QUANTIDADE_UND");
        }
    } while (segue(Q_NF_Origem, atras));

    if (quantidade == 0) quantidade = 1;
    antigo = Numero(item, "VALOR_UNITARIO");
    item.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(total / quantidade);
    novo = Numero(item, "VALOR_UNITARIO");
    if (Numero(item, "VALOR_UNITARIO") > 0) Base_Depreciacao_Bem();
}
