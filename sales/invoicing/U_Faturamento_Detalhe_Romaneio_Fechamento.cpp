// Closing a loading list (seal, freight closing, item checks, release stamp, items marked shipped) and
// reopening it, and the closed-state lock of the screen. A list counts as closed here exactly when its
// seal number is filled.

#include <cmath>

#include <QRegularExpression>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"

using faturamento::Numero;
using faturamento::Recusa;
using faturamento::Texto;

namespace {

// The button caption doubles as the screen's state: btnEncerrarClick closes when it equals this
// text and reopens otherwise, and EdicaoQuantidades is fed from the same comparison.
// BloqueiaRomaneioEncerrado must therefore set exactly these two texts.
const QString kFechar = QStringLiteral("&Fechar Romaneio");
const QString kReabrir = QStringLiteral("&Reabrir Romaneio");
constexpr int kTagBloqueio = 99;

// A number as the program writes it, without thousands separators.
QString NumeroTexto(double valor) {
    return rtl::FloatToStr(valor);
}

// A plate as the manifest carries it: upper case, without the separators the masks and the vehicle
// records put in it (hyphen, blank).
QString PlacaNormalizada(const QString& placa) {
    // Removes hyphens and blanks inside the plate as well as around it, so "abc-1d23" comes out as
    // "ABC1D23". Other characters are kept, and the patterns below then refuse them.
    QString r;
    for (const QChar c : placa.trimmed())
        if (c != QLatin1Char('-') && c != QLatin1Char(' ')) r += c.toUpper();
    return r;
}

// A Brazilian plate: the old form (ABC1234) or the Mercosul one (ABC1D23).
bool PlacaBrasileira(const QString& placa) {
    // Expects a plate already normalized, since lower case or a hyphen fails to match. The two
    // forms differ in the fifth character alone, digit or letter, so one class covers both ABC1234
    // and ABC1D23.
    static const QRegularExpression forma(QStringLiteral("^[A-Z]{3}[0-9][A-Z0-9][0-9]{2}$"));
    return forma.match(placa).hasMatch();
}

// A plate the manifest's layout takes for a foreign vehicle of an export load.
bool PlacaManifesto(const QString& placa) {
    // Seven letters or digits in any order pass by the last branch. The first two branches matter
    // for six-character plates, such as AB1234 or ABC123.
    static const QRegularExpression forma(
        QStringLiteral("^(?:[A-Z]{2,3}[0-9]{4}|[A-Z]{3,4}[0-9]{3}|[A-Z0-9]{7})$"));
    return forma.match(placa).hasMatch();
}

}  // namespace

// Works in two passes: the first checks the three plates, the second rewrites them normalized.
// Splitting it this way means that a bad third plate is refused before the first one has been
// changed.
void TF_Faturamento_Detalhe_Romaneio::ConfirmaPlacas() {
    // A plate just typed reaches the record.
    ui::Control* ativo = ActiveControl();
    // A data-bound edit hands its text to the field when it loses the focus. Without this move, a
    // plate still being typed would be checked with its previous value.
    if ((ativo == DBEdit1 || ativo == DBEdit17 || ativo == DBEdit18) && DBEditHorarioLacre->CanFocus())
        DBEditHorarioLacre->SetFocus();
    data::Query& r = Romaneio();
    struct Placa {
        const char* campo;
        const char* rotulo;
    };
    for (const Placa& p : {Placa{"PLACA_VEICULO", "Placa Veículo"}, Placa{"PLACA_CARRETA", "Placa 1a. Carreta"},
                           Placa{"PLACA_CARRETA2", "Placa 2a. Carreta"}}) {
        data::Field* f = r.FindField(QString::fromLatin1(p.campo));
        // A blank plate is no error, so a vehicle without trailers passes; a field absent from the
        // query is skipped too.
        if (!f || f->AsString().trimmed().isEmpty()) continue;
        const QString placa = PlacaNormalizada(f->AsString());
        // Export loads take the wider pattern: "XY12345" is accepted there but refused on a
        // domestic list.
        const bool valida = v_pedido_exportacao ? PlacaManifesto(placa) : PlacaBrasileira(placa);
        if (!valida)
            Recusa(QStringLiteral("Atenção! A placa \"") + f->AsString().trimmed() + QStringLiteral("\" do campo \"") +
                       QString::fromUtf8(p.rotulo) +
                       (v_pedido_exportacao
                            ? QStringLiteral("\" não é válida para o MDF-e. Informe somente letras e números (7 caracteres).")
                            : QStringLiteral("\" não é válida. Informe a placa no padrão antigo (ABC1234) ou no "
                                             "padrão Mercosul (ABC1D23).")),
                   ui::mtError);
    }
    // Every plate stored as the manifest carries it.
    for (const char* campo : {"PLACA_VEICULO", "PLACA_CARRETA", "PLACA_CARRETA2"}) {
        data::Field* f = r.FindField(QString::fromLatin1(campo));
        if (!f || f->AsString().trimmed().isEmpty()) continue;
        const QString placa = PlacaNormalizada(f->AsString());
        // A plate already in its stored form is left alone, so the list is not put into edit mode
        // for nothing.
        if (placa == f->AsString()) continue;
        ListaEmEdicao();
        f->SetAsString(placa);
    }
}

// The three columns must exist in cxGridItens, because the lookup result is used without a test.
void TF_Faturamento_Detalhe_Romaneio::EdicaoQuantidades(bool editavel) {
    for (const char* campo : {"QUANTIDADE_EXPEDIDO", "QUANTIDADE_PESO", "CANCELADO"})
        cxGridItens->GetColumnByFieldName(QString::fromLatin1(campo))->Options.Editing = editavel;
}

// The caption decides the direction. Closing runs its checks in a fixed order, then stamps and
// posts the list, and marks the shipped items last; reopening first makes sure that no order was
// invoiced and then undoes the marks. The steps count on Recusa not returning: the division by the
// net weight, for one, relies on the zero having been refused just before it.
void TF_Faturamento_Detalhe_Romaneio::btnEncerrarClick(ui::Component&) {
    F_Faturamento->grava_romaneio = true;
    data::Query& r = Romaneio();
    data::Query& itens = *Q_Item_Pedido;
    const QString campoItem = QStringLiteral("SEQUENCIAL_ITEM_PEDIDO");
    if (btnEncerrar->Caption() == kFechar) {
        if (ui::MessageDlg(QStringLiteral("Deseja fechar o Romaneio? "), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
            // 2. A seal just typed reaches the record.
            if (ActiveControl() == DBEdit6 && DBEditHorarioLacre->CanFocus()) DBEditHorarioLacre->SetFocus();
            // 3.
            if (Texto(r, QStringLiteral("NUMERO_LACRE")).isEmpty())
                Recusa(QStringLiteral("Atenção! É necessário informar o número do lacre!"), ui::mtError);
            // The plates go on the manifest as the authority takes them: checked before anything is written.
            ConfirmaPlacas();
            // 4.
            if (Texto(*Q_Parametros, QStringLiteral("LAYOUT_INTEGRACAO")) == QLatin1String("T") &&
                !Texto(r, QStringLiteral("POLYLINE_ROTEIRIZADOR")).isEmpty()) {
                // The edits' displayed text is tested here, not the record's field, so a carrier
                // whose name does not show counts as not selected.
                if (DBEdit2->Text().trimmed().isEmpty())
                    Recusa(QStringLiteral("Atenção! É Necessário selecionar a Transportadora para a utilização do "
                                          "Monitoramento de Viagens Trafegus!"));
                if (DBEdit8->Text().trimmed().isEmpty())
                    Recusa(QStringLiteral("Atenção! É Necessário selecionar o Motorista para a utilização do "
                                          "Monitoramento de Viagens Trafegus!"));
            }
            // 5.
            vCodigoModalidadeFrete = int(Numero(r, QStringLiteral("CODIGO_MODALIDADE_FRETE")));
            bool frete = false;
            // With this parameter on, modality 0 requires the freight to be closed first, and
            // modality 3 requires it when cobrarFreteCliente says so for this list. Other
            // modalities, or the parameter off, leave the closing free of this condition.
            if (ParametroFaturamento(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"), 1)) {
                if (vCodigoModalidadeFrete == 0)
                    frete = true;
                else if (vCodigoModalidadeFrete == 3)
                    frete = F_Faturamento->cobrarFreteCliente(NumeroRomaneio());
            }
            // Stored and shown before the check that follows, so the freight buttons already
            // reflect the requirement when the closing is refused for a freight still open.
            F_Faturamento->frete = frete;
            HabilitaBotoesFrete();
            // 6.
            if (frete && CampoRomaneio(QStringLiteral("DATA_FECHAMENTO_FRETE")).toString().isEmpty())
                Recusa(QStringLiteral("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do "
                                      "lacre!"));
            // 7. The items, in grid order.
            PostaItemPendente();
            const bool consistePeso = ParametroFaturamento(QStringLiteral("CONSISTE_EXPED_PESO_LIQUIDO"), 1);
            for (itens.First(); !itens.Eof(); itens.Next()) {
                // An item flagged here is missing from the load, which is why zero weight and zero
                // quantity are accepted for it further down.
                const bool emFalta = Numero(itens, QStringLiteral("CANCELADO")) == 1;
                const QString produto = Texto(itens, QStringLiteral("CODIGO_PRODUTO")) + QStringLiteral(" - ") +
                                        Texto(itens, QStringLiteral("DESCRICAO"));
                const double peso = Numero(itens, QStringLiteral("QUANTIDADE_PESO"));
                const double quantidade = Numero(itens, QStringLiteral("QUANTIDADE_EXPEDIDO"));
                if (peso == 0 && !emFalta)
                    Recusa(QStringLiteral("Atenção! Informe o Peso para o Produto ") + produto, ui::mtError);
                if (quantidade == 0 && !emFalta)
                    Recusa(QStringLiteral("Atenção! Informe a Quantidade para o Produto ") + produto, ui::mtError);
                // Missing items go through this check too. With weight 0 and quantity 0 the
                // difference is 0 and they pass, but their net weight must still be filled.
                if (consistePeso) {
                    const double liquido = Numero(itens, QStringLiteral("PESO_LIQUIDO"));
                    if (liquido == 0)
                        Recusa(QStringLiteral("Atenção! Informe o Peso Líquido para o Produto ") + produto, ui::mtError);
                    // The expected quantity is the weight divided by the net weight of one unit,
                    // and the typed quantity may differ from it by up to 1. Weight 101 with net
                    // weight 10 gives 10.1: a quantity of 11 differs by 0.9 and passes, while 12
                    // differs by 1.9 and is refused.
                    const double prevista = hostdb::decimal::div(peso, liquido);
                    // The message shows the expected quantity rounded up to whole units: 10.1 +
                    // 0.4999 rounds to 11, whereas an exact 10 becomes 10.4999 and stays 10.
                    if (ComparaDecimais(3, std::fabs(hostdb::decimal::sub(quantidade, prevista)), 1) > 0)
                        Recusa(QStringLiteral("Atenção! Quantidade x Peso divergente. Pedido: ") +
                                   Texto(itens, QStringLiteral("NUMERO_PEDIDO")) + QStringLiteral(", Produto ") + produto +
                                   QStringLiteral(". Quantidade Prevista ") +
                                   NumeroTexto(double(rtl::Round(prevista + 0.4999))) +
                                   QStringLiteral(" quantidade informada ") + NumeroTexto(rtl::RoundTo(quantidade, -2)),
                               ui::mtError);
                }
                // A missing item leaves the list with quantity 0 but is still marked as shipped
                // here, since the last step of the closing passes over it. QUANTIDADE_ORIGINAL is
                // not touched, and reopening takes the quantity back from there.
                if (emFalta) {
                    itens.Edit();
                    itens.FieldByName(QStringLiteral("ROTULO"))->SetAsString(QStringLiteral("CANCELADO"));
                    itens.FieldByName(QStringLiteral("EXPEDIDO"))->SetAsInteger(1);
                    itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(0);
                    itens.Post();
                }
            }
            // 8. The release stamp, through the invoicing screen's posting checks.
            ListaEmEdicao();
            // Date and user are set together and posted with the list, before the remaining items
            // are marked, so a post that throws leaves those items unmarked.
            r.FieldByName(QStringLiteral("DATA_LIBERACAO_FATURAMENTO"))->SetAsDateTime(DataHoraServidor());
            r.FieldByName(QStringLiteral("USUARIO_LIBERACAO_FATURAMENTO"))->SetAsString(UsuarioAtual());
            PostaRomaneio();
            // 9.
            for (itens.First(); !itens.Eof(); itens.Next()) {
                // Only items of embarkation mode "B" that have a quantity and are not missing are
                // marked here; the others keep the EXPEDIDO they had.
                if (Numero(itens, QStringLiteral("QUANTIDADE_EXPEDIDO")) > 0 &&
                    Texto(itens, QStringLiteral("MODO_EMBARQUE")) == QLatin1String("B") &&
                    Numero(itens, QStringLiteral("CANCELADO")) != 1) {
                    itens.Edit();
                    itens.FieldByName(QStringLiteral("EXPEDIDO"))->SetAsInteger(1);
                    itens.Post();
                }
            }
        }
    } else {
        if (ui::MessageDlg(QStringLiteral("Deseja reabrir o romaneio? "), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
            // One invoiced order is enough to refuse the reopening. The count is read from the
            // database before anything on the screen is changed.
            const QVariant faturados = faturamento::Valor(
                QStringLiteral("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :VALOR "
                               "AND DATA_FATURAMENTO IS NOT NULL"),
                NumeroRomaneio());
            if (faturados.toInt() > 0)
                Recusa(QStringLiteral("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!"),
                       ui::mtError);
            ListaEmEdicao();
            // Clearing the seal is what really reopens the list, because the lock below is derived
            // from it. Closing again therefore needs the seal to be typed anew.
            for (const char* campo : {"DATA_LIBERACAO_FATURAMENTO", "USUARIO_LIBERACAO_FATURAMENTO", "NUMERO_LACRE"})
                r.FieldByName(QString::fromLatin1(campo))->Clear();
            // An item still being edited is posted first, since the loop moves the cursor away
            // from it.
            PostaItemPendente();
            for (itens.First(); !itens.Eof(); itens.Next()) {
                itens.Edit();
                // Undoes what the closing did to a missing item: the label goes and the original
                // quantity returns. CANCELADO itself stays 1, so the item is treated as missing
                // again at the next closing.
                if (Numero(itens, QStringLiteral("CANCELADO")) == 1 &&
                    Texto(itens, QStringLiteral("MODO_EMBARQUE")) == QLatin1String("B")) {
                    itens.FieldByName(QStringLiteral("ROTULO"))->Clear();
                    itens.FieldByName(QStringLiteral("QUANTIDADE"))
                        ->SetValue(itens.FieldByName(QStringLiteral("QUANTIDADE_ORIGINAL"))->Value());
                }
                // Taken back from every item, whatever its mode and whether it was shipped or
                // missing.
                itens.FieldByName(QStringLiteral("EXPEDIDO"))->SetAsInteger(0);
                itens.Post();
            }
            PostaRomaneio();
        }
    }
    (void)campoItem;
    // Final step.
    BloqueiaRomaneioEncerrado(Texto(r, QStringLiteral("NUMERO_LACRE")));
    // Must come after BloqueiaRomaneioEncerrado, which has just set the caption compared here; in
    // the other order the columns would follow the state before the click.
    EdicaoQuantidades(btnEncerrar->Caption() == kFechar);
}

// Applies the whole closed or open state from the seal text it is given, in both directions, so it
// can be called again at any time with the current seal.
void TF_Faturamento_Detalhe_Romaneio::BloqueiaRomaneioEncerrado(const QString& lacre) {
    // A seal made of blanks counts as none and leaves the list open.
    const bool fechado = !lacre.trimmed().isEmpty();
    for (ui::Control* c : std::initializer_list<ui::Control*>{pnlPainelDados, TabSheet2, TabSheet3, TabFreteAutomatico,
                                                               TabExpedicaoArmazem, tbsArmazemPedidos,
                                                               tbsArmazemInconsistencias, tabRemessaFormacaoLote, pFrete})
        HabilitaControlesPorTag(*c, !fechado, kTagBloqueio);
    btnEncerrar->SetCaption(fechado ? kReabrir : kFechar);
    // Unlocked, closing the freight still takes the freight rules (the closing right among them).
    if (fechado || !ModoFrete())
        btnFecharFrete->SetEnabled(!fechado);
    else
        HabilitaBotoesFrete();
    btnControlePallet->SetEnabled(!fechado);
}
