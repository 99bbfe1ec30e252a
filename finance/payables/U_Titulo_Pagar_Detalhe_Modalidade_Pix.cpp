// TF_Titulo_Pagar_Detalhe_Modalidade: the PIX key fields of Bradesco CNAB 240, Sofisa and Banrisul, and
// the favoured party's name and tax number handlers.

#include <tuple>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

bool EmEdicao(const data::Dataset* d) {
    return d && (d->State() == data::dsInsert || d->State() == data::dsEdit);
}

// Key types by their item: "Telefone", "E-mail", "CPF/CNPJ", "Chave Aleatória" (Banrisul: "Dados Bancários").
enum TipoChave { Telefone = 0, Email = 1, CpfCnpj = 2 };

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixExit(ui::DBMemo* chave, ui::DBRadioGroup* tipo) {
    data::Query* t = Linha();
    if (!t || !t->Active()) return;
    const QString texto = chave->Text().trimmed();
    const int item = tipo->ItemIndex();
    auto recusa = [](const QString& mensagem) {
        ui::MessageDlg(mensagem, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    };
    if (item == Email && !texto.isEmpty() && !texto.contains(QLatin1Char('@')))
        recusa(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\rFavor verificar."));
    if (item == CpfCnpj && !texto.isEmpty() && texto.size() != 14 && texto.size() != 11)
        recusa(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\rFavor verificar."));
    if (EmEdicao(t)) {
        data::Field* f = t->FieldByName(QStringLiteral("CHAVE_PIX"));
        if (!f->IsNull() && f->AsString() != f->AsString().toUpper()) f->SetAsString(f->AsString().toUpper());
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ChavePixKeyPress(ui::DBMemo* chave, ui::DBRadioGroup* tipo, QChar& key) {
    const int item = tipo->ItemIndex();
    if (item != Telefone && item != CpfCnpj) return;
    if (key != QChar(u'\b') && !(key >= QLatin1Char('0') && key <= QLatin1Char('9'))) {
        key = QChar();
        return;
    }
    // A telephone key carries the country's prefix.
    const QString texto = chave->Text();
    if (item == Telefone && key != QChar(u'\b') && texto.size() == 1 && texto.at(0).isDigit()) {
        chave->SetText(QStringLiteral("+55") + texto);
        if (QPlainTextEdit* te = chave->TextEdit()) te->moveCursor(QTextCursor::End);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TamanhoChavePix(ui::DBMemo* chave, ui::DBRadioGroup* tipo) {
    switch (tipo->ItemIndex()) {
        case Telefone:
        case CpfCnpj: chave->SetMaxLength(14); break;
        case Email: chave->SetMaxLength(77); break;
        default: chave->SetMaxLength(40); break;
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CriaHandlersPix() {
    for (const auto& [chave, tipo] : {std::pair{DBM_chave_pix, cxDBRG_tipo_chave_pix},
                                      std::pair{edt_Sofisa_chave_pix, ckb_Sofisa_tipo_chave_pix},
                                      std::pair{edt_Banrisul_chave_pix, ckb_Banrisul_tipo_chave_pix}}) {
        ui::DBMemo* c = chave;
        ui::DBRadioGroup* g = tipo;
        if (c != DBM_chave_pix) c->OnExit = [this, c, g](ui::Component&) { ChavePixExit(c, g); };
        c->OnKeyPress = [this, c, g](ui::Control&, QChar& key) { ChavePixKeyPress(c, g, key); };
        const auto antes = g->OnClick;
        g->OnClick = [c, g, antes](ui::Component& s) {
            if (antes) antes(s);
            TamanhoChavePix(c, g);
        };
        TamanhoChavePix(c, g);
    }
    // The favoured party's edits that have handlers go by their tab's own names.
    for (const auto& [criado, nome] : {std::pair{"edtFavorecidoBradescoCC", "DBEdit32"},
                                       std::pair{"edtFavorecidoSofisa", "edtSofisaFavorecido"},
                                       std::pair{"edtFavorecidoBanrisul", "edtBanrisulFavorecido"},
                                       std::pair{"edtFavorecidoSafra", "edtSafraFavorecido"},
                                       std::pair{"edtFavorecidoHSBC", "DBEdit4"},
                                       std::pair{"edtCnpjFavorecidoHSBC", "DBEdit5"}})
        if (auto* e = findChild<ui::DBEdit*>(QLatin1String(criado))) e->SetName(QLatin1String(nome));
    // A favoured name is a person's.
    for (const char* nome : {"DBEdit32", "edtSofisaFavorecido", "edtBanrisulFavorecido", "edtSafraFavorecido", "DBEdit4"})
        if (auto* e = findChild<ui::DBEdit*>(QLatin1String(nome)))
            e->OnExit = [this, e](ui::Component&) {
                data::Query* t = Linha();
                if (EmEdicao(t) && !e->Text().isEmpty())
                    t->FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))->SetAsString(QStringLiteral("F"));
            };
    // The GPS payment codes of the tax sub-tabs; HSBC's on its credit page.
    for (ui::DBEdit* e : findChildren<ui::DBEdit*>()) {
        if (e->DataField() != QLatin1String("CODIGO_PARAMETRO_PAG_INSS")) continue;
        const bool hsbc = e == ControlesGpsHSBC.value(1);
        const std::function<void()> saida = hsbc ? std::function<void()>([this] { DBEdit11Exit(); })
                                                 : std::function<void()>([this] { CodigoPagamentoExit(); });
        e->OnExit = [saida](ui::Component&) { saida(); };
        // Its lookup button sits beside it.
        ui::SpeedButton* botao = hsbc ? dynamic_cast<ui::SpeedButton*>(ControlesGpsHSBC.value(2)) : nullptr;
        for (ui::SpeedButton* b : findChildren<ui::SpeedButton*>())
            if (!hsbc && b->Parent() == e->Parent() && b->Name().contains(QLatin1String("CodigoPagamento"))) botao = b;
        if (!botao) continue;
        botao->OnClick = [this, e, saida](ui::Component&) { PesquisaCodigoPagamento(e, saida); };
        // HSBC's F3 opens the lookup whatever the button's state.
        e->OnKeyDown = [botao, hsbc](ui::Control&, int& key, ui::TShiftState) {
            if (key == ui::VK_F3 && (hsbc || (botao->Enabled() && botao->Visible()))) botao->Click();
        };
    }
    // Unibanco: the revenue code and the document type from the GPS list, no word search.
    for (const auto& [edit, botao, coluna, resultado] :
         {std::tuple{"dbeCodReceitaUnb", "psqCodPagGPSUnb", "CODIGO_RECEITA_TRIBUTO", 1},
          std::tuple{"dbeTipoDocUnb", "psqTipoDocUnb", "TIPO_DOCUMENTO", 3}}) {
        auto* e = findChild<ui::DBEdit*>(QLatin1String(edit));
        auto* b = findChild<ui::SpeedButton*>(QLatin1String(botao));
        if (!e || !b) continue;
        const QString campo = QLatin1String(coluna);
        const int col = resultado;
        b->OnClick = [this, e, campo, col](ui::Component&) {
            data::Query* t = Linha();
            if (!t || !t->Active()) return;
            if (e->CanFocus()) e->SetFocus();
            data::Query& q = *F_PesquisaGlobal->Query;
            q.Close();
            q.SQL().SetText(SQL_TipoDocUnb);
            F_PesquisaGlobal->ResultField = col;
            F_PesquisaGlobal->WordSearch = false;
            QVariant r;
            F_PesquisaGlobal->Open(r);
            if (!r.isValid() || r.isNull()) return;
            if (!EmEdicao(t)) t->Edit();
            t->FieldByName(campo)->SetAsString(r.toString());
        };
        e->OnKeyDown = [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == ui::VK_F3 && b->Visible()) b->Click();
        };
    }
    if (auto* e = findChild<ui::DBEdit*>(QStringLiteral("DBEdit5")))
        e->OnExit = [this](ui::Component&) {
            data::Query* t = Linha();
            if (EmEdicao(t) && t->FieldByName(QStringLiteral("FINALIDADE_DOC"))->AsString().isEmpty())
                t->FieldByName(QStringLiteral("FINALIDADE_DOC"))->SetAsInteger(20);
        };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CodigoPagamentoExit() {
    data::Query* t = Linha();
    if (!EmEdicao(t)) return;
    try {
        data::Field* codigo = t->FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
        if (codigo->IsNull() || codigo->AsInteger() == 0) return;
        data::Query q(&Data_Base(), "Q_ParametroPagamentoInss");
        q.SQL().SetText(QStringLiteral("SELECT ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO FROM VELDA_RH.PARAMETRO_PAGAMENTO_INSS\n"
                                       " WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS"));
        q.ParamByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"))->SetAsInteger(codigo->AsInteger());
        q.Open();
        data::Field* id = t->FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"));
        data::Field* descricao = t->FieldByName(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
        if (!q.Eof()) {
            id->SetValue(q.Fields(0)->Value());
            descricao->SetValue(q.Fields(1)->Value());
            return;
        }
        ui::MessageDlg(QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!"), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        id->Clear();
        descricao->Clear();
    } catch (...) {
        // Only a help to the typing: the save checks the row.
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit11Exit() {
    data::Query* t = Linha();
    if (!EmEdicao(t)) return;
    try {
        data::Field* codigo = t->FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
        if (codigo->IsNull() || codigo->AsInteger() == 0) return;
        auto busca = [&](const char* coluna) {
            data::Query q(&Data_Base(), "Q_ParametroPagamentoInssHSBC");
            q.SQL().SetText(QStringLiteral("SELECT %1 FROM VELDA_RH.PARAMETRO_PAGAMENTO_INSS WHERE CODIGO = :codigo")
                                .arg(QLatin1String(coluna)));
            q.ParamByName(QStringLiteral("codigo"))->SetAsString(codigo->AsString());
            q.Open();
            return q.Eof() ? QString() : q.Fields(0)->AsString();
        };
        t->FieldByName(QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"))->SetAsString(busca("DESCRICAO"));
        bool ok = false;
        const qlonglong id = busca("ID_PARAMETRO_PAGAMENTO_INSS").toLongLong(&ok);
        if (ok) t->FieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"))->SetValue(id);
    } catch (...) {
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamento(ui::DBEdit* edit, const std::function<void()>& saida) {
    data::Query* t = Linha();
    if (!t || !t->Active()) return;
    if (edit->CanFocus()) edit->SetFocus();
    try {
        data::Query& q = *F_PesquisaGlobal->Query;
        q.Close();
        q.SQL().SetText(QStringLiteral("SELECT CODIGO \"Código\", SUBSTR(DESCRICAO, 1, 250) \"Descrição\"\n"
                                       "  FROM VELDA_RH.PARAMETRO_PAGAMENTO_INSS\n"
                                       " WHERE DESCRICAO LIKE :WordSearch"));
        F_PesquisaGlobal->ResultField = 1;
        F_PesquisaGlobal->WordSearch = true;
        QVariant r;
        F_PesquisaGlobal->Open(r);
        if (!r.isValid() || r.isNull()) return;
        if (!EmEdicao(t)) t->Edit();
        t->FieldByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"))->SetAsFloat(r.toDouble());
    } catch (const rtl::EAbort&) {
        throw;
    } catch (...) {
        // The row keeps what it had.
        return;
    }
    saida();
}

// Itaú's PIX sub-tab, beside its credit: the key of "45", the QR code of "47", the account type and the
// PIX purpose, which takes Itaú's service types.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaPixItau() {
    ui::TabSheet* s = SubAbas.at(QStringLiteral("tbPIX"));
    auto rotulo = [this, s](const char* nome, const char* texto, int y) {
        auto* l = new ui::Label(this, QLatin1String(nome), s);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(8, y, 120, 15);
    };
    cxTipoChave = new ui::DBRadioGroup(this, QStringLiteral("cxTipoChave"), s);
    cxTipoChave->SetCaption(QStringLiteral("Tipo Chave"));
    cxTipoChave->SetItems({QStringLiteral("Telefone"), QStringLiteral("E-mail"), QStringLiteral("CPF/CNPJ"),
                           QStringLiteral("Chave Aleatória")});
    cxTipoChave->SetValues({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")});
    cxTipoChave->SetColumns(4);
    cxTipoChave->SetBounds(8, 8, 500, 44);
    cxTipoChave->Bind(modalidades_, QStringLiteral("TIPO_CHAVE"));
    rotulo("lblChavePixItau", "Chave Pix", 58);
    memoChave = new ui::DBMemo(this, QStringLiteral("memoChave"), s);
    memoChave->SetBounds(8, 76, 400, 40);
    memoChave->Bind(modalidades_, QStringLiteral("CHAVE_PIX"));
    rotulo("lblQRCodeItau", "Pix QRCode", 122);
    memoQRCode = new ui::DBMemo(this, QStringLiteral("memoQRCode"), s);
    memoQRCode->SetBounds(8, 140, 748, 56);
    memoQRCode->Bind(modalidades_, QStringLiteral("PIX_QRCODE"));
    rgTipoConta = new ui::DBRadioGroup(this, QStringLiteral("rgTipoConta"), s);
    rgTipoConta->SetCaption(QStringLiteral("Tipo Conta"));
    rgTipoConta->SetItems({QStringLiteral("Conta Corrente"), QStringLiteral("Conta Pagamento"), QStringLiteral("Conta Poupança")});
    rgTipoConta->SetValues({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")});
    rgTipoConta->SetColumns(3);
    rgTipoConta->SetBounds(8, 202, 500, 44);
    rgTipoConta->Bind(modalidades_, QStringLiteral("TIPO_CONTA"));
    rgFinalidadePixItau = new ui::DBRadioGroup(this, QStringLiteral("rgFinalidadePixItau"), s);
    rgFinalidadePixItau->SetCaption(QStringLiteral("Tipo Serviço"));
    // The named service types; "90" and "98" are not a PIX's.
    rgFinalidadePixItau->SetItems(rgTipoServicoItau->Items().mid(0, 9));
    rgFinalidadePixItau->SetValues(rgTipoServicoItau->Values().mid(0, 9));
    rgFinalidadePixItau->SetColumns(3);
    rgFinalidadePixItau->SetBounds(8, 252, 748, 86);
    rgFinalidadePixItau->Bind(modalidades_, QStringLiteral("FINALIDADE_DOC"));

    memoChave->OnExit = [this](ui::Component&) { ChavePixExit(memoChave, cxTipoChave); };
    memoChave->OnKeyPress = [this](ui::Control&, QChar& key) { ChavePixKeyPress(memoChave, cxTipoChave, key); };
    cxTipoChave->OnClick = [this](ui::Component&) { cxTipoChavePropertiesChange(); };
    TamanhoChavePix(memoChave, cxTipoChave);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cxTipoChavePropertiesChange() {
    TamanhoChavePix(memoChave, cxTipoChave);
    // Only the user's change of the type empties the key: a stored row, or the supplier's key that "45"
    // brings, keeps its key.
    if (!cxTipoChave->Focused()) return;
    data::Query* t = Linha();
    if (!EmEdicao(t)) return;
    data::Field* f = t->FieldByName(QStringLiteral("CHAVE_PIX"));
    if (!f->IsNull()) f->Clear();
}

// "45" pays to a key, "47" to a QR code.
void TF_Titulo_Pagar_Detalhe_Modalidade::HabilitaPix(ui::DBRadioGroup* tipo, ui::DBMemo* chave, ui::DBMemo* qrcode,
                                                     const QString& codigo) {
    const bool porChave = codigo == QLatin1String("45");
    tipo->SetEnabled(porChave);
    chave->SetEnabled(porChave);
    qrcode->SetEnabled(codigo == QLatin1String("47"));
}
