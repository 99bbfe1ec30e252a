// Item detail of a typed note: DIFAL, the destination state's share of the ICMS difference of an
// interstate sale to a final consumer, with the poverty fund.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

// An already open query is kept as it is, so CalculaDIFAL can call this on each run without
// another read. Both keys come from the note.
void TF_Nota_Avulsa_Detalhe_Item::AbreEntidade() {
    if (Q_Entidade.Active()) return;
    data::Dataset& nota = Nota();
    Q_Entidade.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    Q_Entidade.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        ->SetAsFloat(nota.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat());
    Q_Entidade.Open();
}

void TF_Nota_Avulsa_Detalhe_Item::HabilitaAbaDIFAL() {
    const QString cfop = Campo("CODIGO_NATUREZA_OPERACAO")->AsString();
    // CFOPs starting with 6 are interstate and those with 7 go abroad; both show the page, so 6102
    // and 7101 do and 5102 does not. The page touched below belongs to whichever layout has its
    // tab visible.
    const bool interestadual = cfop.startsWith(QLatin1Char('6')) || cfop.startsWith(QLatin1Char('7'));
    if (tsImpostos->TabVisible()) {
        TabDIFAL->SetEnabled(interestadual);
        TabDIFAL->SetTabVisible(interestadual);
        if (interestadual && DBE_Base_UF_Destino->CanFocus()) DBE_Base_UF_Destino->SetFocus();
    } else if (TabSheetComplemento->TabVisible()) {
        TabSheetDifal->SetEnabled(interestadual);
        TabSheetDifal->SetTabVisible(interestadual);
    }
}

// Goes from the customer's state to its region, then to the row of the product's ICMS group for
// that region and the note's order category. No such row, or a null letter in it, gives N.
QString TF_Nota_Avulsa_Detalhe_Item::FormaDifalConsumidorFinal() {
    data::Dataset& nota = Nota();
    const QVariant uf = BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("UF"), QStringLiteral("CODIGO_CLIENTE"),
                                        nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    const QVariant regiao =
        BuscaValorCampo(QStringLiteral("VELDA_MAT.ESTADO"), QStringLiteral("CODIGO_REGIAO_UF"), QStringLiteral("UF"), uf);
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral(
        "SELECT NVL(I.FORMA_DIFAL_CONSUMIDOR_FINAL, 'N') FORMA\n"
        "  FROM VELDA_VEN.ITEM_GRUPO_ICMS I, VELDA_VEN.PRODUTO P\n"
        " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS AND P.CODIGO_PRODUTO = :produto\n"
        "   AND I.DESTINO = :regiao AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"));
    Q->ParamByName(QStringLiteral("produto"))->SetAsString(Campo("CODIGO_PRODUTO")->AsString());
    Q->ParamByName(QStringLiteral("regiao"))->SetAsString(regiao.toString());
    Q->ParamByName(QStringLiteral("categoria"))->SetValue(nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    Q->Open();
    return Q->IsEmpty() ? QStringLiteral("N") : Q->FieldByName(QStringLiteral("FORMA"))->AsString();
}

void TF_Nota_Avulsa_Detalhe_Item::btnCalcularDifalClick() {
    // An amount above zero means there is something to overwrite, so only then is the user asked;
    // with all three at zero or below it calculates at once.
    if (Valor("VALOR_ICMS_INTER_UF_REM") <= 0 && Valor("VALOR_ICMS_INTER_UF_DESTINO") <= 0 &&
        Valor("VALOR_COMBATE_POBREZA") <= 0) {
        CalculaDIFAL();
        return;
    }
    if (ui::MessageBox(QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."), QString(),
                       ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES)
        CalculaDIFAL();
}

void TF_Nota_Avulsa_Detalhe_Item::CalculaDIFAL() {
    if (!Editando()) Item().Edit();
    QString forma;
    // The letter is written whatever happens on the way.
    struct GravaForma {
        TF_Nota_Avulsa_Detalhe_Item* tela;
        QString& forma;
        // Runs on the early return and on an exception too, and holds forma by reference, so it
        // writes the last letter set. While forma is still null, as when AbreEntidade fails, the
        // field is left alone. An exception leaving a destructor would end the program, hence the
        // catch.
        ~GravaForma() {
            try {
                if (!forma.isNull()) tela->Campo("FORMA_CALCULO_DIFAL")->SetAsString(forma);
            } catch (...) {
            }
        }
    } grava{this, forma};
    auto C2 = [](double v) { return ArredondaDecimais(2, v); };
    auto R2 = [](double v) { return RedondaValores(2, v); };
    // 1.
    AbreEntidade();
    forma = FormaDifalConsumidorFinal();
    // 2.
    if (Campo("PERCENTUAL_ICMS_INTER_PART")->IsNull() || Valor("PERCENTUAL_ICMS_INTER_PART") <= 0)
        Define("PERCENTUAL_ICMS_INTER_PART", 100);
    // 3.
    if (Valor("ALIQ_ICMS_INTERNA_UF_DESTINO") <= 0 || Valor("ICMS") <= 0) {
        Define("VALOR_ICMS_INTER_UF_REM", 0);
        Define("VALOR_ICMS_INTER_UF_DESTINO", 0);
        Define("VALOR_COMBATE_POBREZA", 0);
        forma = QStringLiteral("N");
        return;
    }
    // 4.
    if (Campo("PERCENTUAL_COMBATE_POBREZA")->IsNull() || Valor("PERCENTUAL_COMBATE_POBREZA") <= 0)
        Define("PERCENTUAL_COMBATE_POBREZA", 0);
    Define("ALIQUOTA_ICMS_INTER", Valor("ICMS"));
    // 5.
    const int indicador = Q_Entidade.IsEmpty() ? 0 : Q_Entidade.FieldByName(QStringLiteral("INDICADOR"))->AsInteger();
    // An entity that was not found leaves all three flags at 0, which leads to the last branch.
    const int naoContribuinte = Q_Entidade.IsEmpty() ? 0 : Q_Entidade.FieldByName(QStringLiteral("NAO_CONTRIBUINTE_ICMS"))->AsInteger();
    const int consumidor = Q_Entidade.IsEmpty() ? 0 : Q_Entidade.FieldByName(QStringLiteral("CONSUMIDOR_FINAL"))->AsInteger();
    const bool contribuinteFinal = indicador == 1 && consumidor == 1;
    const double interna = Valor("ALIQ_ICMS_INTERNA_UF_DESTINO");
    const double partilha = Valor("PERCENTUAL_ICMS_INTER_PART");
    const double pobreza = Valor("PERCENTUAL_COMBATE_POBREZA");
    const double reducao = Valor("ALIQ_INT_REDUCAO_DEST_DIFAL");
    // A non-contributor takes the single base whatever letter the group holds; a contributor who
    // is a final consumer needs U here or D below.
    if (naoContribuinte == 1 || (forma == QLatin1String("U") && contribuinteFinal)) {
        // 6. Single base.
        forma = QStringLiteral("U");
        Define("BASE_CALCULO_ICMS_UF_DESTINO", Valor("BASE_CALCULO_ICMS"));
        double b = Valor("BASE_CALCULO_ICMS_UF_DESTINO");
        if (reducao > 0) {
            b = ArredondaDecimais(2, b - reducao * b / 100);
            Define("BASE_CALCULO_ICMS_UF_DESTINO", b);
        }
        // Base 1000, internal rate 18 and ICMS of 120 on the note give 180 - 120 = 60; with a
        // share of 100 the destination gets 60 and the origin 0. A reduction of 10 makes the base
        // 900 and the difference 162 - 120 = 42.
        const double d = C2(interna / 100 * b) - Valor("VALOR_ICMS_NFE");
        Define("VALOR_ICMS_INTER_UF_DESTINO", C2(partilha / 100 * d));
        Define("VALOR_ICMS_INTER_UF_REM", C2((100 - partilha) / 100 * d));
        Define("VALOR_COMBATE_POBREZA", pobreza > 0 ? C2(pobreza / 100 * Valor("BASE_CALCULO_ICMS_UF_DESTINO")) : 0);
    } else if (forma == QLatin1String("D") && contribuinteFinal) {
        // 7. Double base.
        const double total = Valor("VALOR_TOTAL");
        double b = R2(total - Valor("VALOR_ICMS_NFE"));
        if (reducao > 0) {
            b = R2(b - reducao * b / 100);
            Define("BASE_CALCULO_ICMS_UF_DESTINO", b);
        }
        double a = (interna + pobreza) / 100;
        // The divisor 1 - a must stay above zero. Rates of 99 and 2 would give 1.01, so the fund
        // is left out and a is 0.99; an internal rate of 100 or more skips the division and the
        // base stays b.
        if (a >= 1 && interna < 100) a = interna / 100;
        const double base = a < 1 ? R2(b / (1 - a)) : b;
        Define("BASE_CALCULO_ICMS_UF_DESTINO", base);
        // Total 1000 with ICMS 120 gives b = 880. At an internal rate of 20 and no fund, a is 0.2
        // and the base 880 / 0.8 = 1100; with an interstate rate of 12, t is 220 - 120 = 100.
        const double t = R2(base * a) - R2(total * Valor("ALIQUOTA_ICMS_INTER") / 100);
        Define("VALOR_COMBATE_POBREZA", pobreza > 0 ? R2(pobreza / 100 * total) : 0);
        const double fcp = Valor("VALOR_COMBATE_POBREZA");
        Define("VALOR_ICMS_INTER_UF_DESTINO", R2(partilha * (t - fcp) / 100));
        // The origin's part is what remains after the rounded destination part, so the two add up
        // to t - fcp.
        Define("VALOR_ICMS_INTER_UF_REM", R2((t - fcp) - Valor("VALOR_ICMS_INTER_UF_DESTINO")));
    } else {
        // 8. None.
        for (const char* c : {"BASE_CALCULO_ICMS_UF_DESTINO", "VALOR_ICMS_INTER_UF_DESTINO", "VALOR_ICMS_INTER_UF_REM",
                              "VALOR_COMBATE_POBREZA"})
            Define(c, 0);
        // forma still holds the group's letter, so the message appears only when the group itself
        // rules the calculation out; a U or D that failed the entity test is zeroed without one. N
        // is therefore assigned after this test, not before.
        if (forma.isEmpty() || forma == QLatin1String("N"))
            ui::MessageDlg(QStringLiteral("Não é possível realizar esta operação porque o Grupo de ICMS está configurado para "
                                          "não calcular DIFAL para cliente Consumidor Final Contribuinte de ICMS!"),
                           ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        forma = QStringLiteral("N");
    }
    // 9.
    if (Valor("VALOR_ICMS_INTER_UF_DESTINO") == 0) forma = QStringLiteral("N");
}
