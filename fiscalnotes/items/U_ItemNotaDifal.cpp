#include "fiscalnotes/items/U_ItemNotaDifal.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"

namespace {

double R2(double v) { return ArredondaDecimais(2, v); }
data::Field* Campo(data::Dataset& d, const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); }
double Valor(data::Dataset& d, const char* nome) { return Campo(d, nome)->AsFloat(); }
void Poe(data::Dataset& d, const char* nome, double v) { Campo(d, nome)->SetAsFloat(v); }

}  // namespace

QString MensagemDifalNaoCalculado() {
    return QStringLiteral(
        "Não é possível realizar esta operação porque o Grupo de ICMS está configurado para não calcular DIFAL "
        "para cliente Consumidor Final Contribuinte de ICMS!");
}

bool DifalJaCalculado(data::Dataset& item) {
    return Valor(item, "VALOR_ICMS_INTER_UF_REM") > 0 || Valor(item, "VALOR_ICMS_INTER_UF_DESTINO") > 0 ||
           Valor(item, "VALOR_COMBATE_POBREZA") > 0;
}

bool CalcularDIFAL(data::Dataset& item, const QString& formaGrupo, const PerfilIcmsDestinatario& perfil,
                   bool formaGrupoNaParada) {
    QString forma = formaGrupo;
    struct Grava {
        data::Dataset& item;
        QString& forma;
        ~Grava() { Campo(item, "FORMA_CALCULO_DIFAL")->SetAsString(forma); }
    } grava{item, forma};
    bool aviso = false;

    auto zeraValores = [&] {
        for (const char* c : {"VALOR_ICMS_INTER_UF_REM", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_COMBATE_POBREZA"})
            Poe(item, c, 0);
    };
    if (Campo(item, "PERCENTUAL_ICMS_INTER_PART")->IsNull()) Poe(item, "PERCENTUAL_ICMS_INTER_PART", 100);
    const double interna = Valor(item, "ALIQ_ICMS_INTERNA_UF_DESTINO");
    if (!(interna > 0) || !(Valor(item, "ALIQUOTA_ICMS_NFE") > 0) ||
        !(Valor(item, "PERCENTUAL_ICMS_INTER_PART") > 0)) {
        zeraValores();
        if (!formaGrupoNaParada) forma = QStringLiteral("N");
        return false;
    }
    if (Campo(item, "PERCENTUAL_COMBATE_POBREZA")->IsNull() || !(Valor(item, "PERCENTUAL_COMBATE_POBREZA") > 0))
        Poe(item, "PERCENTUAL_COMBATE_POBREZA", 0);
    Poe(item, "ALIQUOTA_ICMS_INTER", Valor(item, "ALIQUOTA_ICMS_NFE"));

    const double C = Valor(item, "PERCENTUAL_COMBATE_POBREZA");
    const double Red = Valor(item, "ALIQ_INT_REDUCAO_DEST_DIFAL");
    const bool cfc = perfil.ConsumidorFinalContribuinte();
    const bool simples = perfil.naoContribuinte == 1 || (forma == QLatin1String("U") && cfc);
    const bool dupla = !simples && forma == QLatin1String("D") && cfc;
    if (simples) {
        forma = QStringLiteral("U");
        const double P = Valor(item, "PERCENTUAL_ICMS_INTER_PART");
        Poe(item, "BASE_CALCULO_ICMS_UF_DESTINO", Valor(item, "BASE_CALCULO_ICMS"));
        double b = Valor(item, "BASE_CALCULO_ICMS_UF_DESTINO");
        if (Red > 0) b = R2(b - b * Red / 100);
        const double d = R2(interna / 100 * b) - Valor(item, "VALOR_ICMS_NFE");
        Poe(item, "VALOR_ICMS_INTER_UF_DESTINO", R2(P / 100 * d));
        Poe(item, "VALOR_ICMS_INTER_UF_REM", R2(d * (100 - P) / 100));
        Poe(item, "VALOR_COMBATE_POBREZA", C <= 0 ? 0.0 : R2(C / 100 * Valor(item, "BASE_CALCULO_ICMS_UF_DESTINO")));
    } else if (dupla && interna >= 100) {
        // A destination rate of 100 % or more leaves no base to rebuild.
        zeraValores();
        forma = QStringLiteral("N");
    } else if (dupla) {
        if (!(Valor(item, "PERCENTUAL_ICMS_INTER_PART") != 0)) Poe(item, "PERCENTUAL_ICMS_INTER_PART", 100);
        const double P = Valor(item, "PERCENTUAL_ICMS_INTER_PART");
        const double total = Valor(item, "VALOR_TOTAL");
        double v = R2(total - Valor(item, "VALOR_ICMS_NFE"));
        if (Red > 0) v = R2(v - Red * v / 100);
        double k = (interna + C) / 100;
        if (k >= 1 && interna < 100) k = interna / 100;
        const double base = R2(v / (1 - k));
        Poe(item, "BASE_CALCULO_ICMS_UF_DESTINO", base);
        const double dest = R2(k * base);
        const double orig = R2(Valor(item, "ALIQUOTA_ICMS_INTER") * total / 100);
        const double fcp = C <= 0 ? 0.0 : R2(C / 100 * total);
        Poe(item, "VALOR_COMBATE_POBREZA", fcp);
        const double d = dest - orig;
        const double destino = R2((d - fcp) * P / 100);
        Poe(item, "VALOR_ICMS_INTER_UF_DESTINO", destino);
        Poe(item, "VALOR_ICMS_INTER_UF_REM", R2(d - fcp - destino));
    } else {
        Poe(item, "BASE_CALCULO_ICMS_UF_DESTINO", 0);
        zeraValores();
        aviso = forma.isEmpty() || forma == QLatin1String("N");
        forma = QStringLiteral("N");
    }
    if (Valor(item, "VALOR_ICMS_INTER_UF_DESTINO") == 0) forma = QStringLiteral("N");
    return aviso;
}

QString SqlPerfilIcmsDestinatario() {
    return QStringLiteral(
        "SELECT CASE WHEN NVL(E.NAO_CONTRIBUINTE_ICMS, 0) = 1 OR E.UF = 'EX' THEN 9\n"
        "            WHEN E.TIPO_ENTIDADE IN ('J', 'F') THEN\n"
        "                 CASE WHEN TRIM(E.RG_INSCRICAO) = 'ISENTO' OR TRIM(E.RG_INSCRICAO) IS NULL THEN 2 ELSE 1 END\n"
        "            ELSE 9 END INDICADOR,\n"
        "       NVL(E.NAO_CONTRIBUINTE_ICMS, 0) NAO_CONTRIBUINTE_ICMS, NVL(C.CONSUMIDOR_FINAL, 0) CONSUMIDOR_FINAL\n"
        "  FROM VELDA_VEN.ENTIDADE E JOIN VELDA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
        " WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND :CODIGO_CLIENTE > 0\n"
        "UNION ALL\n"
        "SELECT CASE WHEN NVL(E.NAO_CONTRIBUINTE_ICMS, 0) = 1 OR E.UF = 'EX' THEN 9\n"
        "            WHEN E.TIPO_ENTIDADE IN ('J', 'F') THEN\n"
        "                 CASE WHEN TRIM(E.RG_INSCRICAO) = 'ISENTO' OR TRIM(E.RG_INSCRICAO) IS NULL THEN 2 ELSE 1 END\n"
        "            ELSE 9 END INDICADOR,\n"
        "       NVL(E.NAO_CONTRIBUINTE_ICMS, 0) NAO_CONTRIBUINTE_ICMS, 0 CONSUMIDOR_FINAL\n"
        "  FROM VELDA_VEN.ENTIDADE E JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
        " WHERE F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND :CODIGO_FORNECEDOR > 0");
}

PerfilIcmsDestinatario LePerfilIcmsDestinatario(data::Query& entidade) {
    if (!entidade.Active()) entidade.Open();
    PerfilIcmsDestinatario perfil;
    if (entidade.IsEmpty()) return perfil;
    perfil.indicador = entidade.FieldByName(QStringLiteral("INDICADOR"))->AsInteger();
    perfil.naoContribuinte = entidade.FieldByName(QStringLiteral("NAO_CONTRIBUINTE_ICMS"))->AsInteger();
    perfil.consumidorFinal = entidade.FieldByName(QStringLiteral("CONSUMIDOR_FINAL"))->AsInteger();
    return perfil;
}

QString FormaDifalConsumidorFinal(data::Dataset& nota, const QVariant& codigoProduto) {
    const QVariant uf = BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("UF"),
                                        QStringLiteral("CODIGO_CLIENTE"),
                                        nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    const QVariant regiao = BuscaValorCampo(QStringLiteral("VELDA_MAT.ESTADO"), QStringLiteral("CODIGO_REGIAO_UF"),
                                            QStringLiteral("UF"), uf);
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT NVL(I.FORMA_DIFAL_CONSUMIDOR_FINAL, 'N') FORMA_DIFAL_CONSUMIDOR_FINAL\n"
        "  FROM VELDA_VEN.ITEM_GRUPO_ICMS I JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS\n"
        " WHERE P.CODIGO_PRODUTO = :produto AND I.DESTINO = :destino AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria\n"
        " ORDER BY P.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_ITEM_GRUPO_ICMS"));
    Q.Tag = 4489;
    Q.ParamByName(QStringLiteral("produto"))->SetValue(codigoProduto);
    Q.ParamByName(QStringLiteral("destino"))->SetAsString(regiao.toString());
    Q.ParamByName(QStringLiteral("categoria"))
        ->SetValue(nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    Q.Open();
    if (Q.IsEmpty()) return QStringLiteral("N");
    return Q.FieldByName(QStringLiteral("FORMA_DIFAL_CONSUMIDOR_FINAL"))->AsString();
}

void CalculaDifalItem(data::Dataset& item, data::Dataset& nota, data::Query& entidade, bool formaGrupoNaParada) {
    const QString forma = FormaDifalConsumidorFinal(nota, item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value());
    const PerfilIcmsDestinatario perfil = LePerfilIcmsDestinatario(entidade);
    if (CalcularDIFAL(item, forma, perfil, formaGrupoNaParada))
        ui::MessageDlg(MensagemDifalNaoCalculado(), ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
}

bool ConfirmaCalculoDifal(data::Dataset& item) {
    return !DifalJaCalculado(item) ||
           ui::MessageBox(QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
                          QString(), ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}
