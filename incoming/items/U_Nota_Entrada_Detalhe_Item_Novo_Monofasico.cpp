// Monophasic (ad rem) ICMS of a fuel item: the tab "Tributação Monofásica", the rates loaded from the
// fuel's ANP data or the return's ICMS group, the calculation by the CST's last two digits and the
// entries each CST opens.

#include <initializer_list>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/items/U_Nota_Entrada_Validacao_Imposto.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

using item_campos::Numero;

namespace {

// The digits are read as blue, green, red: C0, FF, FF is a light yellow. In red, green, blue order
// the same number would be a light cyan.
const ui::TColor kAmareloClaro = ui::TColor(0xC0FFFF);

// Gives null while the header form does not exist, while its query is closed, or when the column
// is absent, so a caller tests the pointer before reading. The field still belongs to the header's
// query.
const data::Field* CampoNota(const char* campo) {
    if (!F_Nota_Entrada_Novo) return nullptr;
    const data::Query& nota = F_Nota_Entrada_Novo->Q_Nota_Entrada;
    return nota.Active() ? nota.FindField(QLatin1String(campo)) : nullptr;
}

// Gives 0 without the detail screen. The callers compare with 1, which marks a return, so an item
// opened without that screen is treated as an ordinary entry.
int SolicitaBoletim() {
    return F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->solicita_boletim_ocorrencia : 0;
}

// Compares all three digits, leading 0 included, and decides only the labels and
// V_TributacaoMonofasica. The loading, the calculation and the entries are decided by
// CSTMonofasico instead, so a new CST has to be considered in both places.
bool ClasseMonofasica(const QString& cst) {
    return cst == QLatin1String("002") || cst == QLatin1String("015") || cst == QLatin1String("053") ||
           cst == QLatin1String("061");
}

// The four release boxes of the tab, their fields and the entries they release.
struct LiberacaoMonofasica {
    const char* caixa;
    const char* campo;
    const char* entrada;
};
// One table serves both the wiring in LigaMonofasico and the shared click routine. The first two
// rows belong to CST 15 and the last two to CST 61. The names are irregular in their underscores
// and must match the form's components as they stand. CalculaICMSMonofasico reads the same fields
// and leaves an amount alone while its field is 1.
constexpr LiberacaoMonofasica kLiberacoes[] = {
    {"CkB_Libera_qBCMonoReten", "LIBERA_QBCMONORETEN", "BEdt_qBCMonoReten"},
    {"CkB_LiberavICMSMonoReten", "LIBERA_VICMSMONORETEN", "Edt_vICMSMonoReten"},
    {"CkB_LiberaqBCMonoRet", "LIBERA_QBCMONORET", "Edt_qBCMonoRet"},
    {"CkB_LiberavICMSMonoRet", "LIBERA_VICMSMONORET", "Edt_vICMSMonoRet"},
};

}  // namespace

// The question is asked with the product's sequence, so the material code is converted first. The
// answer does not depend on the CST: a fuel can show the tab while its current CST keeps the
// entries closed.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ProdutoMonofasico() {
    if (!MainTable || !MainTable->Active()) return false;
    return TributacaoMonofasicaProduto(QStringLiteral("P"),
                                       SequencialProdutoMaterial(Numero(MainTable, "CODIGO_MATERIAL"))) == 1;
}

// The tab follows the argument and the labels follow the CST. A monophasic product under CST 000
// therefore shows the tab with the ordinary labels.
void TF_Nota_Entrada_Detalhe_Item_Novo::ExibeTributacaoMonofasica(bool exibe) {
    auto* aba = Find<ui::TabSheet>(QStringLiteral("TbS_TributacaoMonofasica"));
    if (aba) aba->SetTabVisible(exibe);
    // Trimmed because the last two characters are used further down: "061 " with a trailing blank
    // would give "1 " instead of "61". A closed table gives an empty CST, which brings back the
    // ordinary labels.
    const QString cst =
        MainTable && MainTable->Active()
            ? MainTable->FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->AsString().trimmed()
            : QString();
    V_TributacaoMonofasica = ClasseMonofasica(cst);
    AjustaRotulosMonofasico(V_TributacaoMonofasica);
    // With the tab hidden the entries keep the state they had, including those shared with the
    // ordinary ICMS such as DBEdit4.
    if (exibe) HabilitaCamposMonofasicos(cst.right(2));
}

// Sets one of two texts at each call, so going back to an ordinary CST restores the captions. The
// texts go through fromUtf8 because they carry accents, which a Latin-1 reading of the same bytes
// would garble.
void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaRotulosMonofasico(bool monofasico) {
    auto rotulo = [this, monofasico](const char* nome, const char* monofasicoTexto, const char* outroTexto) {
        if (auto* l = Find<ui::Label>(QLatin1String(nome)))
            l->SetCaption(QString::fromUtf8(monofasico ? monofasicoTexto : outroTexto));
    };
    rotulo("Label4", "Valor ad rem", "Alíquota");
    rotulo("Label56", "Base ICMS Monofásico", "Base Cálculo");
    rotulo("Label57", "Valor ICMS", "Valor Imposto");
    if (auto* l = Find<ui::Label>(QStringLiteral("Label12"))) l->SetVisible(!monofasico);
}

// Decides each entry from three things: the CST's last two digits, the automatic tax setting and
// the release boxes. It reads the boxes as they stand on screen, so they must already show the
// item's flags when it is called. Controls that the form lacks are skipped.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaCamposMonofasicos(const QString& sufixo) {
    auto controle = [this](const char* nome) { return Find<ui::Control>(QLatin1String(nome)); };
    auto caixa = [this](const char* nome) { return Find<ui::DBCheckBox>(QLatin1String(nome)); };
    // Window colour when open, grey when closed.
    auto abre = [&](const char* nome, bool habilita) {
        if (ui::Control* c = controle(nome)) {
            c->SetEnabled(habilita);
            c->SetColor(habilita ? ui::clWindow : ui::clSilver);
        }
    };
    // Open exactly while its release box is checked: light yellow and black when released.
    auto porCaixa = [&](const char* nome, const char* nomeCaixa, bool coresDaCaixa) {
        ui::Control* c = controle(nome);
        if (!c) return;
        ui::DBCheckBox* b = caixa(nomeCaixa);
        // A box the form lacks counts as unchecked, which keeps its entry closed.
        const bool liberado = b && b->Checked();
        c->SetEnabled(liberado);
        // This flag picks the colours only; whether the entry opens depends on the box alone.
        // Callers pass true for the CST the box belongs to.
        if (coresDaCaixa) {
            c->SetColor(liberado ? kAmareloClaro : ui::clSilver);
            c->SetFontColor(liberado ? ui::clBlack : ui::clGray);
        } else {
            c->SetColor(liberado ? ui::clWindow : ui::clSilver);
        }
    };
    // With automatic tax the rates, the reduction, the deferral and the destination share stay
    // closed to typing.
    const bool automatico = vImpostoEntradaAutomatico;
    const QString cst = MainTable && MainTable->Active()
                            ? MainTable->FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->AsString().trimmed()
                            : QString();
    static const char* const kEntradasTab[] = {"BEdt_qBCMonoReten", "BEdt_adRemICMSReten", "Edt_vICMSMonoReten",
                                               "Edt_PercentualDestino", "Edt_qBCMonoRet", "Edt_adRemICMSRet",
                                               "Edt_vICMSMonoRet", "RdG_MotivoReducaoAdRem"};
    // Any other CST takes this branch and leaves: the ordinary rate, base and exemption entries
    // open and everything on the tab closes.
    if (!CSTMonofasico(cst)) {
        abre("DBEdit4", !automatico);
        // Comes after abre, which paints a closed entry silver. This entry uses the button face
        // colour instead.
        if (ui::Control* c = controle("DBEdit4")) c->SetColor(!automatico ? ui::clWindow : ui::clBtnFace);
        abre("DBEdit43", true);
        abre("Edt_AliquotaDesoneracao", true);
        abre("Edt_ValorDesoneracao", true);
        // The release box of the exemption amount follows the reduction entry, DBEdit16. On a form
        // without that entry the box is enabled.
        if (ui::DBCheckBox* b = caixa("chkLiberadaValorDesoneracao")) {
            ui::Control* reducao = controle("DBEdit16");
            b->SetEnabled(reducao ? reducao->Enabled() : true);
        }
        for (const char* nome : kEntradasTab) abre(nome, false);
        return;
    }
    // Text that is not a number gives 0, which matches none of the CST tests below.
    const int s = sufixo.toInt();
    // Manual mode leaves the rate entry as it was, so the colour is taken from its actual state
    // and not from the setting.
    if (s == 61) {
        if (automatico) abre("DBEdit4", false);
        if (ui::Control* c = controle("DBEdit4")) c->SetColor(c->Enabled() ? ui::clWindow : ui::clBtnFace);
    }
    // The base keeps its state except under 61, where the own base is 0.
    if (s == 61) abre("DBEdit43", false);
    // Closed together with the base under 61, since a released base would be overwritten with 0 by
    // the calculation.
    if (ui::DBCheckBox* b = caixa("chkLiberadaBaseICMS")) b->SetEnabled(s != 61);
    // On a return the reduction is taken from the product's ICMS group, so it is not typed there,
    // even under 15.
    abre("DBEdit16", s == 15 && !automatico && SolicitaBoletim() != 1);
    abre("edtIcmsDiferido", s == 53 && !automatico);
    abre("Edt_AliquotaDesoneracao", false);
    abre("Edt_ValorDesoneracao", false);
    if (ui::DBCheckBox* b = caixa("chkLiberadaValorDesoneracao")) b->SetEnabled(false);
    abre("Edt_ValorIcmsDestacadoNfe", false);
    for (const char* nome : {"CkB_Libera_qBCMonoReten", "CkB_LiberavICMSMonoReten"})
        if (ui::DBCheckBox* b = caixa(nome)) b->SetEnabled(s == 15);
    for (const char* nome : {"CkB_LiberaqBCMonoRet", "CkB_LiberavICMSMonoRet"})
        if (ui::DBCheckBox* b = caixa(nome)) b->SetEnabled(s == 61);
    // Under 02 the four entries close whatever their boxes say, because a box may still be checked
    // from an earlier CST.
    if (s == 2) {
        for (const char* nome : {"BEdt_qBCMonoReten", "Edt_vICMSMonoReten", "Edt_qBCMonoRet", "Edt_vICMSMonoRet"})
            abre(nome, false);
    } else {
        porCaixa("BEdt_qBCMonoReten", "CkB_Libera_qBCMonoReten", s == 15);
        porCaixa("Edt_vICMSMonoReten", "CkB_LiberavICMSMonoReten", s == 15);
        porCaixa("Edt_qBCMonoRet", "CkB_LiberaqBCMonoRet", s == 61);
        porCaixa("Edt_vICMSMonoRet", "CkB_LiberavICMSMonoRet", s == 61);
    }
    // The destination share, the retention rate and the reduction reason concern CST 15 alone and
    // are typed only in manual mode.
    const bool destino = s == 15 && !automatico;
    abre("Edt_PercentualDestino", destino);
    abre("BEdt_adRemICMSReten", destino);
    abre("RdG_MotivoReducaoAdRem", destino);
    abre("Edt_adRemICMSRet", s == 61 && !automatico);
}

// Collects the rates into locals first, from one of two sources, then refreshes the tab and
// finally writes the fields the CST uses while clearing the others. It computes no amounts, so
// CalculaICMSMonofasico has to run afterwards.
void TF_Nota_Entrada_Detalhe_Item_Novo::CarregaAliquotasMonofasicas() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& item = *MainTable;
    const QString cst = item.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->AsString().trimmed();
    double aliquota = 0, adRemRetencao = 0, adRemRetido = 0, reducao = 0, diferido = 0, destino = 0, mistura = 0;
    // 9 is the default on every path: here, in the NVL of the query, for a null field of the item
    // and when the fields are reset.
    int motivo = 9;
    if (SolicitaBoletim() == 1) {
        // A return: the product's ICMS group for the client's region and the CST.
        const data::Field* cliente = CampoNota("CODIGO_CLIENTE");
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "SELECT NVL(I.ALIQUOTA, 0) ALIQUOTA, NVL(I.ADREMICMSRET, 0) ADREMICMSRET, NVL(I.REDUCAO, 0) REDUCAO,\n"
            "       NVL(I.MOTREDADREM, 9) MOTREDADREM, NVL(I.ICMS_DIFERIDO, 0) ICMS_DIFERIDO,\n"
            "       NVL(I.ALIQUOTA_DESTINO, 0) ALIQUOTA_DESTINO, NVL(PR.INDICE_MISTURA, 0) INDICE_MISTURA\n"
            "  FROM VELDA_VEN.ITEM_GRUPO_ICMS I\n"
            "  JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS\n"
            "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
            " WHERE M.CODIGO_MATERIAL = :material AND I.DESTINO = :destino\n"
            "   AND I.CODIGO_SITUACAO_TRIBUTARIA = :cst"));
        q.ParamByName(QStringLiteral("material"))->SetAsFloat(Numero(&item, "CODIGO_MATERIAL"));
        // The ICMS group is kept per destination region. A missing note or client passes 0 to the
        // region lookup.
        q.ParamByName(QStringLiteral("destino"))
            ->SetAsString(RegiaoUFCliente(cliente && !cliente->IsNull() ? cliente->AsFloat() : 0.0));
        q.ParamByName(QStringLiteral("cst"))->SetAsString(cst);
        q.Open();
        // Without a matching group row the rates stay 0 and the reason 9, and those values are
        // then written to the item.
        if (!q.IsEmpty()) {
            // One column feeds two rates: the item's own and the one on the retained part.
            aliquota = adRemRetencao = Numero(&q, "ALIQUOTA");
            adRemRetido = Numero(&q, "ADREMICMSRET");
            reducao = Numero(&q, "REDUCAO");
            motivo = int(Numero(&q, "MOTREDADREM"));
            diferido = Numero(&q, "ICMS_DIFERIDO");
            destino = Numero(&q, "ALIQUOTA_DESTINO");
            mistura = Numero(&q, "INDICE_MISTURA");
        }
    } else {
        // The ANP data are asked for the entry date of the note. Without an open note an invalid
        // date is passed.
        const data::Field* entrada = CampoNota("DATA_ENTRADA");
        DadosCombustivelANP(entrada ? entrada->AsDateTime() : QDateTime(), item.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value(),
                            v_aliquota_adrem_icms, v_indice_mistura);
        // The two members filled by the call just above are the source of the rate and the mixture
        // index.
        aliquota = v_aliquota_adrem_icms;
        mistura = v_indice_mistura;
        // The reduction, deferral, retention rate, reason and share are read from the item itself,
        // so whatever was typed there is written back unchanged and survives a reload.
        reducao = Numero(&item, "REDUCAO_ICMS");
        diferido = Numero(&item, "ICMS_DIFERIDO");
        adRemRetencao = Numero(&item, "ADREMICMSRETEN");
        const data::Field* m = item.FieldByName(QStringLiteral("MOTREDADREM"));
        motivo = m->IsNull() ? 9 : m->AsInteger();
        destino = Numero(&item, "PERCENTUAL_DESTINO");
        // Automatic tax keeps the rate already on the item; manual mode starts again from the ANP
        // rate.
        adRemRetido = vImpostoEntradaAutomatico ? Numero(&item, "ADREMICMSRET") : v_aliquota_adrem_icms;
    }
    // Before the editing test, so the tab and its entries follow the product also while the item
    // is only being viewed.
    ExibeTributacaoMonofasica(ProdutoMonofasico());
    if (!ItemEmEdicao()) return;

    auto define = [&item](const char* campo, double valor) { item.FieldByName(QLatin1String(campo))->SetAsFloat(valor); };
    auto zera = [&](std::initializer_list<const char*> campos) {
        for (const char* c : campos) define(c, 0);
    };
    // Leaves ICMS, REDUCAO_ICMS and ICMS_DIFERIDO alone; each caller decides about those itself.
    auto reinicia = [&] {
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
              "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
        define("MOTREDADREM", 9);
    };
    // The ICMS rate is cleared here too, so a routine that fills an ordinary rate has to do so
    // after this call.
    if (!CSTMonofasico(cst)) {
        define("ICMS", 0);
        reinicia();
        return;
    }
    switch (cst.right(2).toInt()) {
    case 2:
        define("ICMS", aliquota);
        reinicia();
        break;
    case 15:
        // Only CST 15 stores the rate already reduced. A rate of 1.5000 with a reduction of 10
        // gives 1.5000 - 0.1500 = 1.3500.
        define("ICMS", Redonda(4, aliquota - aliquota * reducao / 100));
        define("ADREMICMSRETEN", Redonda(4, adRemRetencao));
        define("REDUCAO_ICMS", reducao);
        define("MOTREDADREM", motivo);
        define("PERCENTUAL_INDICE_MISTURA", mistura);
        define("PERCENTUAL_DESTINO", destino);
        zera({"QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"});
        break;
    // The reduction is stored but not taken off the rate, unlike under 15. The deferral is applied
    // later, to the amount.
    case 53:
        define("ICMS", aliquota);
        define("REDUCAO_ICMS", reducao);
        define("ICMS_DIFERIDO", diferido);
        define("MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET",
              "VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
        break;
    // The item has no ICMS of its own here, only tax retained earlier. QBCMONORET and VICMSMONORET
    // are left out of the cleared fields, so released values stay.
    case 61:
        define("ICMS", 0);
        define("ADREMICMSRET", adRemRetido);
        define("MOTREDADREM", 9);
        zera({"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "VICMSMONOOP", "VICMSMONODIF",
              "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
        break;
    default:
        break;
    }
}

// Works from the item's fields, so the rates must be loaded first. Each step reads back what the
// step before it wrote, which lets a released base flow into the amounts that follow from it.
// Another CST or an item without material is left untouched.
void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaICMSMonofasico() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& item = *MainTable;
    const QString cst = item.FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->AsString().trimmed();
    const double material = Numero(&item, "CODIGO_MATERIAL");
    if (!CSTMonofasico(cst) || item.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->IsNull()) return;
    ExibeTributacaoMonofasica(ProdutoMonofasico());
    if (!ItemEmEdicao()) return;
    // The tax is an amount per unit, so the base is a quantity and not a value in money.
    const double Q = quantidadeTributavel(material);
    auto valor = [&item](const char* campo) { return Numero(&item, campo); };
    auto define = [&item](const char* campo, double v) { item.FieldByName(QLatin1String(campo))->SetAsFloat(v); };
    auto liberado = [&item](const char* campo) { return Numero(&item, campo) == 1; };
    // 1 means the person took over the value. A released base is kept and the tax is still
    // computed from it, unless the tax is released as well.
    const bool baseLiberada = liberado("TRIBUTACAO_ALTERADA_MANUAL");
    const bool valorLiberado = liberado("LIBERADO_VALOR_ICMS_NFE1");
    // Neither the rate differential nor the highlighted ICMS applies to these CSTs, so earlier
    // contents are cleared before the cases.
    define("BASE_DIFERENCIAL_ALIQUOTA", 0);
    define("VALOR_ICMS_DESTACADO_NFE", 0);
    switch (cst.right(2).toInt()) {
    case 2:
        if (!baseLiberada) define("BASE_CALCULO_ICMS", Q);
        // A base of 1000 at a rate of 1.3500 gives 1350.00.
        if (!valorLiberado) define("VALOR_ICMS_NFE", Redonda(2, valor("BASE_CALCULO_ICMS") * valor("ICMS")));
        break;
    case 15: {
        const double mistura = valor("PERCENTUAL_INDICE_MISTURA");
        // The mixed-in share does not count towards the own base. With 1000 units and an index of
        // 27 the base is 1000 - 270 = 730.
        if (!baseLiberada) define("BASE_CALCULO_ICMS", Redonda(4, Q - Q * mistura / 100));
        if (!valorLiberado) define("VALOR_ICMS_NFE", Redonda(2, valor("BASE_CALCULO_ICMS") * valor("ICMS")));
        // Goes back from the own base to the mixed-in quantity: 0.27 * 730 / 0.73 = 270. Starting
        // from the base and not from the quantity makes it follow a released base. The index must
        // be below 100, where the divisor becomes 0.
        if (!liberado("LIBERA_QBCMONORETEN"))
            define("QBCMONORETEN", Redonda(2, mistura / 100 * valor("BASE_CALCULO_ICMS") / (1 - mistura / 100)));
        const bool retencaoLiberada = liberado("LIBERA_VICMSMONORETEN");
        // Written anew at each calculation unless released. The share below relies on this: it
        // multiplies a fresh amount and so is applied once, however often the item is
        // recalculated.
        if (!retencaoLiberada) define("VICMSMONORETEN", Redonda(2, valor("QBCMONORETEN") * valor("ADREMICMSRETEN")));
        const double destino = valor("PERCENTUAL_DESTINO");
        // A dataset without this column gives an empty code, and the destination share is then not
        // applied.
        const QString anp = item.FindField(QStringLiteral("CODIGO_PRODUTO_ANP"))
                                ? item.FieldByName(QStringLiteral("CODIGO_PRODUTO_ANP"))->AsString().trimmed()
                                : QString();
        if (destino > 0 && !retencaoLiberada &&
            (anp == QLatin1String("420102004") || anp == QLatin1String("420102005") ||
             anp == QLatin1String("420105001"))) {
            // Stored items may hold the share as a fraction already.
            const double P = destino > 2 ? destino / 100 : destino;
            // With a share of 60 the factor is 0.60, and a retention of 378.00 becomes 226.80. A
            // stored 0.6 is used as it is and gives the same result.
            define("VICMSMONORETEN", Redonda(2, P * valor("VICMSMONORETEN")));
        }
        break;
    }
    case 53: {
        if (!baseLiberada) define("BASE_CALCULO_ICMS", Q);
        // The whole tax of the operation is computed first and the deferred part is taken from it.
        // These two are written even when the final value is released.
        define("VICMSMONOOP", Redonda(2, valor("ICMS") * valor("BASE_CALCULO_ICMS")));
        const double diferido = valor("ICMS_DIFERIDO");
        define("VICMSMONODIF", diferido <= 0 ? 0.0 : Redonda(2, valor("VICMSMONOOP") * diferido / 100));
        // What remains payable: with 1000 units at 1.3500 and a deferral of 40, 1350.00 - 540.00 =
        // 810.00.
        if (!valorLiberado) define("VALOR_ICMS_NFE", Redonda(2, valor("VICMSMONOOP") - valor("VICMSMONODIF")));
        break;
    }
    // The own base and tax are 0 whatever the release flags say. Only the pair for the tax
    // retained earlier carries amounts, and only that pair can be released.
    case 61:
        define("BASE_CALCULO_ICMS", 0);
        define("VALOR_ICMS_NFE", 0);
        if (!liberado("LIBERA_QBCMONORET")) define("QBCMONORET", Q);
        if (!liberado("LIBERA_VICMSMONORET"))
            define("VICMSMONORET", Redonda(2, valor("QBCMONORET") * valor("ADREMICMSRET")));
        break;
    default:
        break;
    }
}

// Serves all four boxes and finds its row by the sender's name, ignoring case. A sender that
// matches no row does nothing.
void TF_Nota_Entrada_Detalhe_Item_Novo::CkB_Libera_qBCMonoRetenClick(ui::Component& sender, bool usuario) {
    if (!ItemEmEdicao()) return;
    auto* caixa = dynamic_cast<ui::DBCheckBox*>(&sender);
    if (!caixa) return;
    for (const LiberacaoMonofasica& l : kLiberacoes) {
        if (caixa->Name().compare(QLatin1String(l.caixa), Qt::CaseInsensitive) != 0) continue;
        // Written to the field at once, because the calculation below reads the field and not the
        // box.
        MainTable->FieldByName(QLatin1String(l.campo))->SetAsInteger(caixa->Checked() ? 1 : 0);
        // Without a CST there is nothing to open or compute yet, but the flag just set is kept.
        if (MainTable->FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->AsString().trimmed().isEmpty()) return;
        if (auto* entrada = Find<ui::Control>(QLatin1String(l.entrada))) {
            entrada->SetEnabled(true);
            entrada->SetReadOnly(false);
            HabilitaEdicaoPorCheckBox(entrada, caixa);
            // The cursor moves only when releasing, so the new value can be typed straight away.
            // CanFocus guards against a hidden or closed entry.
            if (caixa->Checked() && entrada->CanFocus()) entrada->SetFocus();
        }
        // A box that changes because another record is shown must not recompute that record's
        // stored amounts.
        if (usuario) CalculaICMSMonofasico();
        return;
    }
}

namespace {

double ValorOuZero(const data::Query* item, const char* campo) { return Numero(item, campo); }

}  // namespace

// The pairs of enter and exit routines share one scheme: the value is noted on entering and
// compared on leaving. Merely tabbing through an entry therefore leaves the item's amounts alone.
void TF_Nota_Entrada_Detalhe_Item_Novo::BEdt_qBCMonoRetenEnter() { qBCMonoReten_Old = ValorOuZero(MainTable, "QBCMONORETEN"); }
void TF_Nota_Entrada_Detalhe_Item_Novo::BEdt_qBCMonoRetenExit() {
    qBCMonoReten_New = ValorOuZero(MainTable, "QBCMONORETEN");
    // The typed base is kept while its box is checked; the recalculation brings the retained tax
    // in line with it.
    if (qBCMonoReten_New != qBCMonoReten_Old) CalculaICMSMonofasico();
}
void TF_Nota_Entrada_Detalhe_Item_Novo::BEdt_adRemICMSRetenEnter() {
    adRemICMSReten_Old = ValorOuZero(MainTable, "ADREMICMSRETEN");
}
void TF_Nota_Entrada_Detalhe_Item_Novo::BEdt_adRemICMSRetenExit() {
    adRemICMSReten_New = ValorOuZero(MainTable, "ADREMICMSRETEN");
    if (adRemICMSReten_New != adRemICMSReten_Old) CalculaICMSMonofasico();
}
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_PercentualDestinoEnter() {
    PercentualDestino_Old = ValorOuZero(MainTable, "PERCENTUAL_DESTINO");
}
// Unlike the other exits this one reloads the rates before calculating, so the retention is
// computed from current rates as well as the new share. The order matters, since the calculation
// reads the rates from the item.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_PercentualDestinoExit() {
    PercentualDestino_New = ValorOuZero(MainTable, "PERCENTUAL_DESTINO");
    if (PercentualDestino_New == PercentualDestino_Old) return;
    CarregaAliquotasMonofasicas();
    CalculaICMSMonofasico();
}
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_qBCMonoRetEnter() { qBCMonoRet_Old = ValorOuZero(MainTable, "QBCMONORET"); }
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_qBCMonoRetExit() {
    qBCMonoRet_New = ValorOuZero(MainTable, "QBCMONORET");
    if (qBCMonoRet_New != qBCMonoRet_Old) CalculaICMSMonofasico();
}
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_adRemICMSRetEnter() {
    adRemICMSRet_Old = ValorOuZero(MainTable, "ADREMICMSRET");
}
// A new rate changes VICMSMONORET through QBCMONORET, unless that amount is released.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_adRemICMSRetExit() {
    adRemICMSRet_New = ValorOuZero(MainTable, "ADREMICMSRET");
    if (adRemICMSRet_New != adRemICMSRet_Old) CalculaICMSMonofasico();
}
// A typed amount stays as typed.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_vICMSMonoRetenEnter() {
    vICMSMonoReten_Old = ValorOuZero(MainTable, "VICMSMONORETEN");
}
// Leaving does not recalculate. A later calculation replaces the amount unless its release box is
// checked, and the same holds for Edt_vICMSMonoRet.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_vICMSMonoRetenExit() {
    vICMSMonoReten_New = ValorOuZero(MainTable, "VICMSMONORETEN");
}
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_vICMSMonoRetEnter() {
    vICMSMonoRet_Old = ValorOuZero(MainTable, "VICMSMONORET");
}
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_vICMSMonoRetExit() {
    vICMSMonoRet_New = ValorOuZero(MainTable, "VICMSMONORET");
}

// Needs the form's controls to exist. It assigns the events outright, so a handler already set on
// one of these entries is replaced.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaMonofasico() {
    using Rotina = void (TF_Nota_Entrada_Detalhe_Item_Novo::*)();
    // An entry's name with the member routines for entering and leaving it.
    struct Par {
        const char* entrada;
        Rotina entra;
        Rotina sai;
    };
    const Par pares[] = {
        {"BEdt_qBCMonoReten", &TF_Nota_Entrada_Detalhe_Item_Novo::BEdt_qBCMonoRetenEnter,
         &TF_Nota_Entrada_Detalhe_Item_Novo::BEdt_qBCMonoRetenExit},
        {"BEdt_adRemICMSReten", &TF_Nota_Entrada_Detalhe_Item_Novo::BEdt_adRemICMSRetenEnter,
         &TF_Nota_Entrada_Detalhe_Item_Novo::BEdt_adRemICMSRetenExit},
        {"Edt_PercentualDestino", &TF_Nota_Entrada_Detalhe_Item_Novo::Edt_PercentualDestinoEnter,
         &TF_Nota_Entrada_Detalhe_Item_Novo::Edt_PercentualDestinoExit},
        {"Edt_qBCMonoRet", &TF_Nota_Entrada_Detalhe_Item_Novo::Edt_qBCMonoRetEnter,
         &TF_Nota_Entrada_Detalhe_Item_Novo::Edt_qBCMonoRetExit},
        {"Edt_adRemICMSRet", &TF_Nota_Entrada_Detalhe_Item_Novo::Edt_adRemICMSRetEnter,
         &TF_Nota_Entrada_Detalhe_Item_Novo::Edt_adRemICMSRetExit},
        {"Edt_vICMSMonoReten", &TF_Nota_Entrada_Detalhe_Item_Novo::Edt_vICMSMonoRetenEnter,
         &TF_Nota_Entrada_Detalhe_Item_Novo::Edt_vICMSMonoRetenExit},
        {"Edt_vICMSMonoRet", &TF_Nota_Entrada_Detalhe_Item_Novo::Edt_vICMSMonoRetEnter,
         &TF_Nota_Entrada_Detalhe_Item_Novo::Edt_vICMSMonoRetExit},
    };
    for (const Par& p : pares) {
        ui::Control* e = Find<ui::Control>(QLatin1String(p.entrada));
        if (!e) continue;
        // The routine is copied into the closure because the table is local and is gone when the
        // event fires.
        e->OnEnter = [this, r = p.entra](ui::Component&) { (this->*r)(); };
        e->OnExit = [this, r = p.sai](ui::Component&) { (this->*r)(); };
    }
    for (const LiberacaoMonofasica& l : kLiberacoes)
        if (auto* b = Find<ui::DBCheckBox>(QLatin1String(l.caixa)))
            b->OnClick = [this](ui::Component& s) {
                // A box being clicked by a person holds the focus, while one redrawn for another
                // record normally does not. That comparison supplies the argument that allows the
                // recalculation.
                CkB_Libera_qBCMonoRetenClick(s, ActiveControl() == dynamic_cast<ui::Control*>(&s));
            };
}
