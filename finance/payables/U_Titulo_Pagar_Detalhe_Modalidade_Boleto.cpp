// TF_Titulo_Pagar_Detalhe_Modalidade: the bank-slip capture of every bank tab (the typed or read
// barcode or typed line, checked when left and split into the row by the slip's barcode layout) and the
// serial reader's packets.

#include <QVariant>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/ComPort.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// A null dataset counts as not being edited, so the result of Linha() can be passed in unchecked.
bool EmEdicao(const data::Dataset* d) {
    return d && (d->State() == data::dsInsert || d->State() == data::dsEdit);
}

void Erro(const QString& texto) {
    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
}

}  // namespace

// The table is a function-local static, so its rows keep their addresses for the life of the
// program. CriaCapturaBoleto relies on that when its handlers keep pointers to them. Bank 237 has
// two rows, told apart by the CNAB 240 flag.
const std::vector<TF_Titulo_Pagar_Detalhe_Modalidade::Boleto>& TF_Titulo_Pagar_Detalhe_Modalidade::Boletos() {
    // Paying bank, CNAB 240 (237 only), edit, clear button, the formas checked when left, whether the row's
    // code is only looked for inside that text, whether a favoured bank is asked first.
    static const std::vector<Boleto> b{
        {1, false, "edtCodBarBB", "btnApagaCodBarBB", "30, 31", false, false},
        {33, false, "edtCodBarSantander", "SpeedButton23", "11, 30, 31", false, false},
        {41, false, "edtBanrisulCodBarraTT", "btnBanrisulCodBarraLimpa", "30, 31", true, true},
        {237, false, "ed_Codigo_Barra", "SpeedButton1", "31", false, false},
        {237, true, "edtCodBarBradesco", "SpeedButton26", "19, 30, 31", false, false},
        {341, false, "edtCodBarItau", "SpeedButton22", "13, 19, 28, 30, 31", false, false},
        {356, false, "edtCodBarReal", "SpeedButton16", "30, 31", false, false},
        {399, false, "edtCodBarHSBC", "SpeedButton12", "31", false, false},
        {409, false, "edtCodBarUnb", "SpeedButton18", "30, 31", false, false},
        {422, false, "edtSafraCodBarraTT", "btnSafraCodBarraLimpa", "CAB, COB", true, true},
        {637, false, "edtSofisaCodBarraTT", "btnSofisaCodBarraLimpa", "30, 31", true, true},
        {745, false, "edtCodBarCtb", "SpeedButton20", "081", false, false},
        {756, false, "EdtCodBarraSicoob", "SpBCodigoBarraSicoob", "30, 31", true, true},
    };
    return b;
}

// Finds the table row for the bank of the current modality row. Null means there is no open row or
// the bank has no slip edit, and SetarCodBarraBoleto then does nothing.
const TF_Titulo_Pagar_Detalhe_Modalidade::Boleto* TF_Titulo_Pagar_Detalhe_Modalidade::BoletoDoBanco() const {
    data::Query* t = Linha();
    if (!t || !t->Active()) return nullptr;
    const int banco = t->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger();
    const bool cnab240 = leiaute_pagfor == QLatin1String("CNAB 240");
    // The layout flag is compared for bank 237 alone. With "CNAB 240" it gives edtCodBarBradesco,
    // with any other layout text ed_Codigo_Barra; for bank 341 the flag is ignored.
    for (const Boleto& b : Boletos())
        if (b.banco == banco && (banco != 237 || b.cnab240 == cnab240)) return &b;
    return nullptr;
}

// The edit is looked up by object name on each call, so a name in the table must match the
// control's name exactly. The result is null when the form has no such edit.
ui::Edit* TF_Titulo_Pagar_Detalhe_Modalidade::EditBoleto(const Boleto& b) const {
    return findChild<ui::Edit*>(QLatin1String(b.edit));
}

// Wires the slip edits that already exist on the form and gives each a clear button beside it. It
// has to run after the tabs are built, because an edit that is not found is skipped without a
// message.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaCapturaBoleto() {
    for (const Boleto& b : Boletos()) {
        ui::Edit* e = EditBoleto(b);
        if (!e) continue;
        // One edit takes both forms of the code: 44 digits of barcode or 47 of typed line. The
        // limit is the longer one, so BoletoExit still has to check the length for the chosen
        // layout.
        e->SetMaxLength(47);
        e->SetColor(ui::clInfoBk);
        // The handlers outlive this loop, so they capture a pointer to the static table row by
        // value and not the loop's reference.
        const Boleto* boleto = &b;
        e->OnExit = [this, boleto](ui::Component&) { BoletoExit(*boleto); };
        e->OnKeyDown = [this, boleto](ui::Control&, int& key, ui::TShiftState) { BoletoKeyDown(*boleto, key); };
        auto* limpa = new ui::SpeedButton(this, QLatin1String(b.limpa), static_cast<ui::Control*>(e->Parent()));
        limpa->SetCaption(QStringLiteral("Limpar"));
        limpa->SetBounds(512, 214, 60, 21);
        // This handler empties the edit but does not touch the columns already split into the row.
        // Leaving the edit empty afterwards passes BoletoExit without any check.
        limpa->OnClick = [e](ui::Component&) {
            e->SetText(QString());
            e->SetFocus();
        };
    }
    // The packet component cuts the serial stream at CR LF, so one reading arrives as one packet.
    // ComDataPacketLeitorPacket trims whatever is left of the ending.
    ComDataPacketLeitor->StopString = QStringLiteral("\r\n");
}

// Runs in a fixed order: favoured bank, length, check digits, Santander's barcode column, then the
// split. rtl::Abort leaves by exception, so a refused text never reaches the later steps.
void TF_Titulo_Pagar_Detalhe_Modalidade::BoletoExit(const Boleto& b) {
    data::Query* t = Linha();
    ui::Edit* e = EditBoleto(b);
    if (!t || !t->Active() || !e) return;
    ui::RadioGroup* layout = EscolhaLayoutDoBanco();
    // The bank is demanded once something has been typed, so an empty edit can be left without it.
    if (b.exigeFavorecido && !e->Text().trimmed().isEmpty()) {
        // The tab's favoured bank edit, where the bank is to be typed.
        ui::DBEdit* favorecido = nullptr;
        // A bank without an entry in FavorecidosBoleto leaves the pointer null, and the bank is
        // then read from the row's own column.
        for (const FavorecidoBoleto& f : FavorecidosBoleto)
            if (f.banco == b.banco) favorecido = f.banco_edit;
        const QString banco = favorecido ? favorecido->Text()
                                         : t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->AsString();
        if (banco.trimmed().isEmpty()) {
            ui::MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"),
                           QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
            if (favorecido && favorecido->CanFocus()) favorecido->SetFocus();
            rtl::Abort();
        }
    }
    const QString codigo = t->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    // The two modes differ on partial codes. Split on ", ", the list "30, 31" matches "30" or "31"
    // as a whole; looked for inside the text, a fragment would match too. The emptiness test is
    // needed because every string contains the empty one. Formas outside the list skip the checks
    // below.
    const bool confere = b.contido ? !codigo.isEmpty() && QLatin1String(b.codigos).contains(codigo)
                                   : QString::fromLatin1(b.codigos).split(QStringLiteral(", ")).contains(codigo);
    // Item 1 of the layout choice is the typed line. A missing radio group or any other item is
    // treated as a barcode.
    const bool linhaDigitavel = layout && layout->ItemIndex() == 1;
    const QString texto = e->Text();
    if (confere && !texto.isEmpty()) {
        if (linhaDigitavel) {
            // Only the upper limit is tested here, 47 digits being accepted. A shorter line goes
            // on to ValidaLinhaDigitavel.
            if (texto.size() >= 48) {
                Erro(QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!"));
                rtl::Abort();
            }
            if (!ValidaLinhaDigitavel(texto)) {
                Erro(QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!"));
                rtl::Abort();
            }
        } else {
            // The edit accepts 47 characters, so a text of 45 to 47 can get this far while the
            // barcode layout is chosen.
            if (texto.size() > 44) {
                Erro(QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"));
                rtl::Abort();
            }
            if (!ValidaDVCodigoBarras(texto)) {
                Erro(QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não "
                                    "confere!"));
                rtl::Abort();
            }
        }
        // Santander sends the slip's barcode itself.
        if (b.banco == 33 && EmEdicao(t)) {
            // A barcode is stored as typed; a typed line is first rearranged into its 44 digits.
            // This happens after the check digits have passed and only if the row is already being
            // edited.
            QString codBar = texto;
            if (linhaDigitavel) LinhaDigitavelParaCodBar(texto, codBar);
            t->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))->SetAsString(codBar);
        }
    }
    // A typed line is split on leaving by replaying the Enter key, even for a forma that is not
    // checked above. A barcode is not split here: that waits for Enter in the edit. The local
    // variable exists because the handler takes the key by reference.
    if (linhaDigitavel) {
        int enter = 13;
        BoletoKeyDown(b, enter);
    }
}

// Enter starts the split. A text of just "!" counts as empty, here and again in
// SetarCodBarraBoleto.
void TF_Titulo_Pagar_Detalhe_Modalidade::BoletoKeyDown(const Boleto& b, int& key) {
    if (key != 13) return;
    ui::Edit* e = EditBoleto(b);
    if (!e) return;
    // Citibank's reader may pad the code.
    const QString texto = b.banco == 745 ? e->Text().trimmed() : e->Text();
    if (texto.isEmpty() || texto == QLatin1String("!")) return;
    SetarCodBarraBoleto();
}

// Splits the text by the positions configured in the database for the row's barcode type and the
// chosen layout. The row is opened for editing only after the configuration has been found and the
// text is long enough, so a refusal leaves its columns as they were.
void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    const Boleto* b = BoletoDoBanco();
    data::Query* t = Linha();
    if (!b || !t) return;
    ui::Edit* e = EditBoleto(*b);
    ui::RadioGroup* layout = EscolhaLayoutDoBanco();
    if (!e || !layout) return;
    const QString texto = e->Text();
    if (texto.isEmpty() || texto == QLatin1String("!")) return;
    // The destructor rebuilds the field grid on every way out from here on, including the early
    // return and the exception from rtl::Abort. The query is declared later, so it is destroyed
    // before the rebuild starts.
    struct Reconstroi {
        TF_Titulo_Pagar_Detalhe_Modalidade* f;
        ~Reconstroi() { f->MontaGridCamposBoleto(); }
    } reconstroi{this};
    data::Query q(&Data_Base(), "Q_ConfigBoleto");
    // The window MAX repeats the furthest position of the whole layout on each record, so the
    // first record is enough for the length test. A last field at position 34 with size 11 gives
    // 34 + 11 - 1 = 44.
    q.SQL().SetText(QStringLiteral(
        "Select /*PRG #6018 */ C.* , MAX(C.posicao + C.tamanho - 1) over() posicao_maxima   From "
        "Velda_fin.V_Config_Boleto C  Where C.Id_Tipo_CodBar = :Id_Tipo_CodBar    and Tipo             = :Tipo  "
        "Order By Ordem"));
    q.ParamByName(QStringLiteral("Id_Tipo_CodBar"))->SetValue(t->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value());
    // No layout chosen gives index -1, which is read as 0, the barcode.
    q.ParamByName(QStringLiteral("Tipo"))->SetAsInteger(layout->ItemIndex() < 0 ? 0 : layout->ItemIndex());
    q.Open();
    if (q.IsEmpty()) return;
    const int maxima = q.FieldByName(QStringLiteral("POSICAO_MAXIMA"))->AsInteger();
    // With a layout reaching 44, a text of 40 characters is refused. A longer text passes, and
    // what lies beyond the configured fields is ignored.
    if (texto.size() < maxima) {
        Erro(QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização "
                            "desse banco!\rExistem campos parametrizados que vão até a posição %1 e o código de barras "
                            "informado possui apenas %2 posições.")
                 .arg(maxima)
                 .arg(texto.size()));
        rtl::Abort();
    }
    if (!EmEdicao(t)) t->Edit();
    // Only the row's own columns are written.
    auto coluna = [t](data::Query& linha) -> data::Field* {
        const QString nome = linha.FieldByName(QStringLiteral("NOME_CAMPO"))->AsString().trimmed();
        return nome.isEmpty() ? nullptr : t->FindField(nome.toUpper());
    };
    // Clearing first lets the next loop take an empty column as "first piece still to come".
    // Without this pass, a second reading would be appended to the digits of the previous one.
    for (q.First(); !q.Eof(); q.Next())
        if (data::Field* f = coluna(q)) f->Clear();
    for (q.First(); !q.Eof(); q.Next()) {
        data::Field* f = coluna(q);
        if (!f) continue;
        // Configured positions count from 1 and mid() from 0. Position 10 with size 10 takes the
        // characters at indexes 9 to 18.
        const QString pedaco = texto.mid(q.FieldByName(QStringLiteral("POSICAO"))->AsInteger() - 1,
                                         q.FieldByName(QStringLiteral("TAMANHO"))->AsInteger());
        if (f->IsNull() || f->AsString().isEmpty()) {
            // The document value comes in cents without a separator: "0000012345" is stored as
            // 123.45.
            if (f->FieldName() == QLatin1String("VALOR_DOCUMENTO"))
                f->SetAsFloat(rtl::StrToFloat(pedaco) / 100);
            else
                f->SetAsString(pedaco);
        } else if (f->DataType() == data::ftFloat || f->DataType() == data::ftBCD) {
            // Several records may name the same column, and their pieces are joined in Ordem
            // order. A numeric column holding 12 that receives "34" becomes "1234"; the "0.##"
            // format keeps padding zeros out of the join.
            f->SetAsString(rtl::FormatFloat(QStringLiteral("0.##"), f->AsFloat()) + pedaco);
        } else {
            f->SetAsString(f->AsString() + pedaco);
        }
    }
}

// Sends a reading to the edit that belongs to the row's bank and forma, whichever control has the
// focus. The edit is found through the base class because slip edits are plain and bill edits are
// data-bound.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString& pacote) {
    data::Query* t = Linha();
    if (!t) return;
    // Without an open row the bank is 0, which matches no case and ends in the message asking for
    // the bank.
    const int banco = t->Active() ? t->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger() : 0;
    // Forma "11" sends the reading to the bills sub-tab at the five banks set up by
    // CriaContasTributo, Bradesco just under CNAB 240. The other banks ignore it.
    const bool conta = t->Active() && t->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString() == QLatin1String("11");
    const char* nome = nullptr;
    switch (banco) {
        case 1: nome = "edtCodBarBB"; break;
        case 33: nome = conta ? "edtCodBarraSantanderCtaTriComCodigoBarra" : "edtCodBarSantander"; break;
        case 41: nome = conta ? "EdtCodBarraBanrisulCtaTriComCodigoBarra" : "edtBanrisulCodBarraTT"; break;
        case 237:
            if (leiaute_pagfor == QLatin1String("CNAB 240"))
                nome = conta ? "edtCodBarraBradescoCtaTriComCodigoBarra" : "edtCodBarBradesco";
            else
                nome = "ed_Codigo_Barra";
            break;
        case 341: nome = "edtCodBarItau"; break;
        case 356: nome = "edtCodBarReal"; break;
        case 399: nome = "edtCodBarHSBC"; break;
        case 409: nome = "edtCodBarUnb"; break;
        case 422: nome = "edtSafraCodBarraTT"; break;
        case 637: nome = conta ? "EdtCodBarraSofisaCtaTriComCodigoBarra" : "edtSofisaCodBarraTT"; break;
        case 745: nome = "edtCodBarCtb"; break;
        case 756: nome = conta ? "EdtCodBarraSicoobCtaTriComCodigoBarra" : "EdtCodBarraSicoob"; break;
        default: break;
    }
    if (!nome) {
        Erro(QStringLiteral("Atenção!\rInforme o Banco da Modalidade para Ler o Codbar!"));
        return;
    }
    // Neither checked nor split here: leaving the edit or Enter does that.
    if (auto* e = findChild<ui::CustomEdit*>(QLatin1String(nome))) e->SetText(pacote.trimmed());
}
