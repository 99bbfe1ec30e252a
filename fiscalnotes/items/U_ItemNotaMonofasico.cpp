#include "fiscalnotes/items/U_ItemNotaMonofasico.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

namespace {

double Arredonda(const ColunasItemMonofasico& c, int casas, double v) {
    return c.arredonda ? c.arredonda(casas, v) : ArredondaDecimais(casas, v);
}

data::Field* Campo(data::Dataset& d, const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); }
double Valor(data::Dataset& d, const char* nome) { return Campo(d, nome)->AsFloat(); }
void Poe(data::Dataset& d, const char* nome, double v) { Campo(d, nome)->SetAsFloat(v); }
void Zera(data::Dataset& d, std::initializer_list<const char*> nomes) {
    for (const char* n : nomes) Poe(d, n, 0);
}

QString Sufixo(const QString& situacao) { return situacao.right(2); }

}  // namespace

bool SituacaoMonofasica(const QString& situacao) {
    return situacao == QLatin1String("002") || situacao == QLatin1String("015") ||
           situacao == QLatin1String("053") || situacao == QLatin1String("061");
}

QString RecusaTrocaSituacaoMonofasica(bool origemMonofasica, bool origem015, const QString& situacao) {
    const bool nova = SituacaoMonofasica(situacao);
    if (origemMonofasica && !nova)
        return QStringLiteral(
            "Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação Monofásica e não "
            "pode ser modificada para outra que não seja do mesmo tipo!");
    if (!origemMonofasica && nova)
        return QStringLiteral(
            "Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação Monofásica e "
            "não pode ser modificada para uma que seja do tipo Monofásico. A alteração deve ser feita para "
            "uma situação tributária do mesmo tipo.");
    const bool agora015 = situacao == QLatin1String("015");
    if (nova && origem015 != agora015)
        return QStringLiteral(
            "Não é permitido alterar a situação Tributária do item quando ela reflete no Valor Total da Nota!.");
    return {};
}

double QuantidadeUnidadeTributavel(const QString& unidadeTributavel, const QString& unidadeItem,
                                   double quantidade, bool zeraNaoPositiva) {
    const QString u = unidadeItem.toUpper();
    const QString& t = unidadeTributavel;
    if (t == u) return quantidade;
    const bool ton = t == QLatin1String("TON") && u == QLatin1String("KG");
    const bool grama = t == QLatin1String("G") && u == QLatin1String("KG");
    // No factor exists between cubic metres and kilograms.
    const bool metro = t == QLatin1String("KG") && u == QLatin1String("MC");
    if (!(ton || grama || metro)) return quantidade;
    if (!(quantidade > 0)) return zeraNaoPositiva ? 0.0 : quantidade;
    return ton ? quantidade / 1000 : grama ? quantidade * 1000 : 0.0;
}

void PreencheCamposMonofasicos(data::Dataset& item, bool cstMonofasico, const GrupoIcmsMonofasico& g,
                               const ColunasItemMonofasico& c) {
    const double A = g.adRem, Red = g.reducao;
    const QString sufixo = Sufixo(Campo(item, c.situacao)->AsString());
    auto motivo = [&](int m) { Campo(item, "MOTREDADREM")->SetAsInteger(m); };
    auto aliquota = [&](double v) {
        Poe(item, "ALIQUOTA_ICMS_NFE", v);
        if (c.aliquotaEBaseAntigas) Poe(item, "ALIQUOTA_ICMS", v);
    };
    if (!cstMonofasico) {
        aliquota(0);
        Zera(item, {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN",
                    "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "QBCMONORET", "ADREMICMSRET",
                    "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"});
        motivo(9);
    } else if (sufixo == QLatin1String("02")) {
        aliquota(A);
        motivo(9);
        Zera(item, {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET",
                    "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA",
                    "PERCENTUAL_DESTINO"});
    } else if (sufixo == QLatin1String("15")) {
        aliquota(Arredonda(c, 4, A - A * Red / 100));
        Poe(item, "ADREMICMSRETEN", Arredonda(c, 4, A));
        Poe(item, c.reducao, Red);
        motivo(g.motivoReducao);
        Poe(item, "PERCENTUAL_INDICE_MISTURA", g.indiceMistura);
        Poe(item, "PERCENTUAL_DESTINO", g.destino);
        Zera(item, {"QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"});
    } else if (sufixo == QLatin1String("53")) {
        aliquota(A);
        Poe(item, c.reducao, Red);
        Poe(item, "ICMS_DIFERIDO", g.diferido);
        motivo(9);
        Zera(item, {"PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "QBCMONORETEN", "ADREMICMSRETEN",
                    "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP",
                    "VICMSMONODIF"});
    } else if (sufixo == QLatin1String("61")) {
        aliquota(0);
        Poe(item, "ADREMICMSRET", g.adRemRetidoAnteriormente);
        motivo(9);
        Zera(item, {"PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO", "QBCMONORETEN", "ADREMICMSRETEN",
                    "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF"});
    }
}

void CalculaIcmsMonofasico(data::Dataset& item, bool cstMonofasico, double q, const ColunasItemMonofasico& c) {
    if (!cstMonofasico) return;
    const QString sufixo = Sufixo(Campo(item, c.situacao)->AsString());
    // A base typed by hand stands; only the value follows it.
    const bool calculaBase = !c.baseManual || Valor(item, "BASE_ICMS_MANUAL") == 0;
    auto base = [&](double v) {
        if (calculaBase) Poe(item, "BASE_CALCULO_ICMS", v);
        return Valor(item, "BASE_CALCULO_ICMS");
    };
    auto baseAntiga = [&] {
        if (c.aliquotaEBaseAntigas) Poe(item, "BASE_CALCULO", Valor(item, "BASE_CALCULO_ICMS"));
    };
    if (sufixo == QLatin1String("02")) {
        const double b = base(q);
        Poe(item, "VALOR_ICMS_NFE", Arredonda(c, 2, Valor(item, "ALIQUOTA_ICMS_NFE") * b));
        baseAntiga();
    } else if (sufixo == QLatin1String("15")) {
        const double I = Valor(item, "PERCENTUAL_INDICE_MISTURA");
        const double b = base(Arredonda(c, 4, q - q * I / 100));
        Poe(item, "VALOR_ICMS_NFE", Arredonda(c, 2, Valor(item, "ALIQUOTA_ICMS_NFE") * b));
        // A blend of 100 % or more leaves nothing subject to retention.
        const double qRet = I < 100 ? Arredonda(c, 2, b / (1 - I / 100) * I / 100) : 0.0;
        Poe(item, "QBCMONORETEN", qRet);
        double vRet = Arredonda(c, 2, Valor(item, "ADREMICMSRETEN") * qRet);
        const double destino = Valor(item, "PERCENTUAL_DESTINO");
        const QString anp = Campo(item, "CODIGO_PRODUTO_ANP")->AsString().trimmed();
        if (destino > 0 && (anp == QLatin1String("420102004") || anp == QLatin1String("420102005") ||
                            anp == QLatin1String("420105001")))
            vRet = Arredonda(c, 2, vRet * destino / (destino > 2 ? 100 : 1));
        Poe(item, "VICMSMONORETEN", vRet);
        baseAntiga();
    } else if (sufixo == QLatin1String("53")) {
        const double b = base(q);
        const double op = Arredonda(c, 2, Valor(item, "ALIQUOTA_ICMS_NFE") * b);
        const double diferido = Valor(item, "ICMS_DIFERIDO");
        const double dif = diferido <= 0 ? 0.0 : Arredonda(c, 2, diferido / 100 * op);
        Poe(item, "VICMSMONOOP", op);
        Poe(item, "VICMSMONODIF", dif);
        Poe(item, "VALOR_ICMS_NFE", Arredonda(c, 2, op - dif));
        baseAntiga();
    } else if (sufixo == QLatin1String("61")) {
        Zera(item, {"BASE_CALCULO_ICMS", "VALOR_ICMS_NFE"});
        if (c.aliquotaEBaseAntigas) Poe(item, "BASE_CALCULO", 0);
        Poe(item, "QBCMONORET", q);
        Poe(item, "VICMSMONORET", Arredonda(c, 2, Valor(item, "ADREMICMSRET") * q));
    }
}

void LimpaCamposMonofasicos(data::Dataset& item) {
    Zera(item, {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
                "VICMSMONOOP", "VICMSMONODIF"});
    Campo(item, "MOTREDADREM")->SetAsInteger(9);
}

GrupoIcmsMonofasico LeGrupoIcmsMonofasico(const QVariant& codigoProduto, const QString& regiaoDestino,
                                          const QString& situacao) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT I.ADREMICMSRET, I.REDUCAO, I.ALIQUOTA, I.MOTREDADREM, I.ICMS_DIFERIDO, I.ALIQUOTA_DESTINO,\n"
        "       P.INDICE_MISTURA\n"
        "  FROM VELDA_VEN.ITEM_GRUPO_ICMS I, VELDA_VEN.PRODUTO P, VELDA_VEN.PRODUTO PR, VELDA_MAT.MATERIAL MA\n"
        " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS AND PR.CODIGO_MATERIAL = MA.CODIGO_MATERIAL\n"
        "   AND P.CODIGO_MATERIAL = MA.CODIGO_MATERIAL AND PR.CODIGO_PRODUTO = :produto AND I.DESTINO = :destino\n"
        "   AND I.CODIGO_SITUACAO_TRIBUTARIA = :situacao\n"
        " ORDER BY P.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_ITEM_GRUPO_ICMS"));
    Q.ParamByName(QStringLiteral("produto"))->SetValue(codigoProduto);
    Q.ParamByName(QStringLiteral("destino"))->SetAsString(regiaoDestino);
    Q.ParamByName(QStringLiteral("situacao"))->SetAsString(situacao);
    Q.Open();
    GrupoIcmsMonofasico g;
    if (Q.IsEmpty()) return g;
    auto c = [&Q](const char* nome) { return Q.FieldByName(QLatin1String(nome)); };
    g.adRemRetidoAnteriormente = c("ADREMICMSRET")->AsFloat();
    g.reducao = c("REDUCAO")->AsFloat();
    g.adRem = c("ALIQUOTA")->AsFloat();
    g.motivoReducao = c("MOTREDADREM")->IsNull() ? 9 : c("MOTREDADREM")->AsInteger();
    g.diferido = c("ICMS_DIFERIDO")->AsFloat();
    g.destino = c("ALIQUOTA_DESTINO")->AsFloat();
    g.indiceMistura = c("INDICE_MISTURA")->AsFloat();
    return g;
}

GrupoIcmsMonofasico LeGrupoIcmsMonofasico(data::Dataset& item, data::Dataset& nota, const QString& situacao) {
    return LeGrupoIcmsMonofasico(item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value(),
                                 RegiaoUFCliente(nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat()),
                                 situacao);
}

bool AdRemAlterado(double valor, double& anterior) {
    if (valor == anterior) return false;
    anterior = valor > 0 ? valor : 0;
    return valor > 0;
}
