// TF_Titulo_Pagar_Detalhe_Modalidade: the barcode operations of bills and bank slips, and the bills
// sub-tab ("Contas e Tributos com Código de Barras") of the banks that pay them by barcode or typed line.

#include <QDate>
#include <QVariant>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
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

void Mensagem(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
}

// Modulo 10 when the value identifier (third digit) is 6 or 7, else 11.
int ModuloDoIdentificador(QChar identificador) {
    // The third digit decides the modulus for the general check digit and for the four block
    // digits alike. A code starting "846" uses modulo 10 and one starting "858" modulo 11. A null
    // character, passed for a text that is too short, gives 11.
    return identificador == QLatin1Char('6') || identificador == QLatin1Char('7') ? 10 : 11;
}

// The emission date of the title being edited (null when there is none).
QDate EmissaoDoTitulo() {
    // The title lives in another form, reached through its global pointer. With that form or its
    // table closed the result is a null date, which switches off the comparison in
    // VencimentoDoCodBar.
    TF_Titulo_Pagar_Detalhe* editor = F_Titulo_Pagar_Detalhe;
    if (!editor || !editor->MainTable || !editor->MainTable->Active()) return QDate();
    data::Field* f = editor->MainTable->FindField(QStringLiteral("DATA_EMISSAO"));
    return f && !f->IsNull() ? f->AsDateTime().date() : QDate();
}

// The due date of a bill's free field: at character 24 for segment "6", else at 20, as yyyymmdd.
QDate VencimentoDoCodBar(const QString& codBar) {
    // mid() counts from 0, so index 23 is character 24 and index 19 is character 20. The segment
    // is the second character of the code.
    const int inicio = codBar.mid(1, 1) == QLatin1String("6") ? 23 : 19;
    const QString texto = codBar.mid(inicio, 8);
    if (texto.size() != 8) return QDate();
    bool a = false, m = false, d = false;
    // The free field need not hold a date at all, so the eight characters count as one only if
    // they pass as a calendar date. Letters fail the number conversion, and a month 13 fails
    // isValid().
    const QDate data(texto.left(4).toInt(&a), texto.mid(4, 2).toInt(&m), texto.mid(6, 2).toInt(&d));
    if (!a || !m || !d || !data.isValid()) return QDate();
    const QDate emissao = EmissaoDoTitulo();
    // Digits can form a valid date by chance, so one earlier than the title's emission is not
    // taken as a due date. The emission day itself is accepted.
    if (emissao.isValid() && data < emissao) return QDate();
    return data;
}

}  // namespace

// Returns 0 when the bank has no default barcode type. If several are marked as default, the first
// record returned is used.
int TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarPadrao(double banco) {
    data::Query q(&Data_Base(), "Q_TipoCodBarPadrao");
    q.SQL().SetText(QStringLiteral("SELECT ID_TIPO_CODBAR FROM VELDA_FIN.TIPO_CODBAR\n"
                                   " WHERE CODIGO_BANCO = :codigo_banco AND CODIGO_BARRA_PADRAO = 1"));
    q.ParamByName(QStringLiteral("codigo_banco"))->SetAsFloat(banco);
    q.Open();
    return q.Eof() ? 0 : q.Fields(0)->AsInteger();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LinhaDigitavelParaCodBar(const QString& linha, QString& codBar) {
    // Bank, currency, general check digit, factor and value, then the free field without its three
    // field check digits (10, 21 and 32).
    codBar = linha.mid(0, 3) + linha.mid(3, 1) + linha.mid(32, 1) + linha.mid(33, 14) + linha.mid(4, 5) +
             linha.mid(10, 10) + linha.mid(21, 10);
}

// Tells whether the due date is fixed by the code and so has to be locked on screen. An incomplete
// barcode answers false, even if the date's characters are already there.
bool TF_Titulo_Pagar_Detalhe_Modalidade::CodBarTemVencimento(const QString& codBar) {
    return codBar.size() == 44 && VencimentoDoCodBar(codBar).isValid();
}

// Takes a bill's 44-digit barcode apart into value, due date and the four blocks of the typed
// line. The result is filled in before the general check digit is compared, so it is complete only
// when the method returns normally; on a mismatch rtl::Abort throws past the caller.
void TF_Titulo_Pagar_Detalhe_Modalidade::DesmembraCodBarArrecadacao(const QString& codBar, TCodBarFEBRABAN& r) {
    r = TCodBarFEBRABAN{};
    if (codBar.size() > 44) {
        Mensagem(QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!"), ui::mtError);
        rtl::Abort();
    }
    r.codigoBarra = codBar;
    // Four blocks of 11 digits cover the 44. The check digit of each one is added further down,
    // which gives the 4 x 12 = 48 digits of the typed line.
    r.linhaDigitavelBloco1 = codBar.mid(0, 11);
    r.linhaDigitavelBloco2 = codBar.mid(11, 11);
    r.linhaDigitavelBloco3 = codBar.mid(22, 11);
    r.linhaDigitavelBloco4 = codBar.mid(33, 11);
    bool ok = false;
    // Characters 5 to 15 hold the value in cents: "00000012345" becomes 123.45. Text that is not a
    // number gives 0.
    const qlonglong valor = codBar.mid(4, 11).toLongLong(&ok);
    r.Valor = ok ? valor / 100.0 : 0;
    const QDate vencimento = VencimentoDoCodBar(codBar);
    // When the code carries no acceptable date the field keeps its default, and callers test
    // isValid() before using it.
    if (vencimento.isValid()) r.DataVencimento = QDateTime(vencimento, QTime(0, 0));
    const int modulo = ModuloDoIdentificador(codBar.size() > 2 ? codBar.at(2) : QChar());
    // The general check digit is the fourth character and takes no part in its own calculation, so
    // it is cut out before the other 43 are summed.
    const int dv = DVModulo10ou11(codBar.left(3) + codBar.mid(4), modulo);
    // The length test protects at(3), so a text of three characters or fewer falls through to the
    // mismatch message.
    if (codBar.size() > 3 && codBar.at(3).isDigit() && dv == codBar.at(3).digitValue()) {
        // Each block's digit is worked out over its 11 digits before being appended, with the same
        // modulus as the general digit.
        for (QString* b : {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2, &r.linhaDigitavelBloco3,
                           &r.linhaDigitavelBloco4})
            *b += QString::number(DVModulo10ou11(*b, modulo));
        return;
    }
    Mensagem(QStringLiteral("Atenção! Dígito Verificador não confere!"), ui::mtError);
    rtl::Abort();
}

// Returns null for a bank without a bills sub-tab. The exit and click handlers dereference the
// result directly, which holds because their bank number comes from an entry of this same list.
const TF_Titulo_Pagar_Detalhe_Modalidade::ContaTributo* TF_Titulo_Pagar_Detalhe_Modalidade::ContaTributoDoBanco(
    int banco) const {
    for (const ContaTributo& c : ContasTributo)
        if (c.banco == banco) return &c;
    return nullptr;
}

// "B" opens the barcode edit and locks the four blocks; any other type does the reverse. One way
// of entry is thus open at a time, and the other shows what was derived from it.
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaLeiauteContaTributo(const QString& tipo) {
    data::Query* t = Linha();
    if (!t || !t->Active()) return;
    const int banco = t->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger();
    // Bradesco's bills are only on its CNAB 240 tab.
    if (banco == 237 && PageControl1->ActivePage() != TabBradescoCNAB240) return;
    const ContaTributo* c = ContaTributoDoBanco(banco);
    if (!c) return;
    const bool codigo = tipo == QLatin1String("B");
    // Read-only state and colour change together, so a locked edit is grey wherever this helper is
    // used.
    auto define = [](ui::DBEdit* e, bool somenteLeitura) {
        e->SetReadOnly(somenteLeitura);
        e->SetColor(somenteLeitura ? ui::clBtnFace : ui::clWindow);
    };
    define(c->codBarra, !codigo);
    for (ui::DBEdit* b : c->blocos) define(b, codigo);
    // The date stays open for typing when the barcode has none. The test reads the column and not
    // the edit, so it also works for a stored row that has just been shown.
    define(c->vencimento, CodBarTemVencimento(t->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))->AsString()));
    // The value is locked in both layouts because it is taken from the barcode.
    define(c->valor, true);
}

// Both ways of entry end here: leaving the barcode edit, or BlocoContaTributoExit once the four
// blocks are complete. The code is read from the bound edit, so the block route has to write
// CODIGO_BARRA_BOLETO before calling.
void TF_Titulo_Pagar_Detalhe_Modalidade::CodBarraContaTributoExit(const ContaTributo& c) {
    data::Query* t = Linha();
    const QString codBar = c.codBarra->Text();
    if (codBar.isEmpty() || !t || !t->Active()) return;
    TCodBarFEBRABAN r;
    // A bad code throws here, before the row is put into edit mode, so nothing in it changes.
    DesmembraCodBarArrecadacao(codBar, r);
    if (!EmEdicao(t)) t->Edit();
    // Without a date in the code, the column keeps the due date already typed.
    if (r.DataVencimento.isValid())
        t->FieldByName(QStringLiteral("DATA_VENCIMENTO_BOLETO"))->SetAsDateTime(r.DataVencimento);
    const QString blocos[4] = {r.linhaDigitavelBloco1, r.linhaDigitavelBloco2, r.linhaDigitavelBloco3,
                               r.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i)
        t->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1))->SetAsString(blocos[i]);
    t->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BOLETO"))->SetAsString(blocos[0] + blocos[1] + blocos[2] + blocos[3]);
    t->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(r.Valor);
    // Santander's row also takes the amount as the document value.
    if (c.banco == 33) t->FieldByName(QStringLiteral("VALOR_DOCUMENTO"))->SetAsFloat(r.Valor);
    // Repeats the due date lock of AjustaLeiauteContaTributo, since a new code may bring a date
    // where the previous one had none, or the reverse.
    c.vencimento->SetReadOnly(r.DataVencimento.isValid());
    c.vencimento->SetColor(r.DataVencimento.isValid() ? ui::clBtnFace : ui::clWindow);
}

// Checks one block of the typed line when it is left. Blocks are accepted one by one, and the
// barcode is put together when all four are filled. Nothing is checked while the barcode layout is
// chosen or the block is empty.
void TF_Titulo_Pagar_Detalhe_Modalidade::BlocoContaTributoExit(const ContaTributo& c, int bloco) {
    ui::DBEdit* editado = c.blocos[bloco];
    const QString texto = editado->Text();
    if (c.layout->ItemIndex() != 1 || texto.isEmpty()) return;
    // Sofisa and Banrisul send the focus to where the fault can be mended.
    const bool levaFoco = c.banco == 637 || c.banco == 41;
    // This helper does not return: it shows the message, may move the focus and throws. The code
    // after each call can therefore count on the condition having been met.
    auto recusa = [&](const QString& mensagem, ui::TMsgDlgType tipo, ui::DBEdit* destino) {
        Mensagem(mensagem, tipo);
        if (levaFoco && destino && destino != editado) destino->SetFocus();
        rtl::Abort();
    };
    // A block is 11 digits plus its check digit. The exact length also makes the at(11) below
    // valid.
    if (texto.size() != 12)
        recusa(QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique."),
               ui::mtWarning, editado);
    const QString primeiro = c.blocos[0]->Text();
    // The modulus for all the blocks comes from the third digit of block 1, so the others cannot
    // be checked until it is filled. When block 1 itself is being left, the previous test has
    // already covered it.
    if (primeiro.size() < 12)
        recusa(QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor "
                              "verifique."),
               ui::mtWarning, c.codBarra);
    const QChar identificador = primeiro.at(2);
    const int modulo = ModuloDoIdentificador(identificador.isDigit() ? identificador : QLatin1Char('0'));
    // The twelfth character must equal the digit calculated over the first eleven.
    if (DVModulo10ou11(texto.left(11), modulo) != texto.at(11).digitValue())
        recusa(QStringLiteral("Atenção! Dígito Verificardo não confere!"), ui::mtError, c.blocos[0]);
    QString linha, codBar;
    // The typed line keeps the full blocks, while the barcode drops the twelfth character of each:
    // 4 x 11 = 44 digits.
    for (ui::DBEdit* b : c.blocos) {
        linha += b->Text();
        codBar += b->Text().left(11);
    }
    // Fewer than 48 digits means other blocks are still to be typed, so this is not an error and
    // there is no message.
    if (linha.size() != 48) return;
    data::Query* t = Linha();
    if (!t || !t->Active()) return;
    if (!EmEdicao(t)) t->Edit();
    // Writing the column refreshes the bound barcode edit, which the next call reads to fill in
    // the value, the due date and the blocks.
    t->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))->SetAsString(codBar);
    CodBarraContaTributoExit(c);
}

// Clears the barcode alone; the blocks, the value and the due date are not touched here. The
// column is written only while the row is being edited, and EmEdicao also covers a missing row.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCodBarraContaTributo(const ContaTributo& c) {
    data::Query* t = Linha();
    if (EmEdicao(t)) t->FieldByName(QStringLiteral("CODIGO_BARRA_BOLETO"))->Clear();
    c.codBarra->SetText(QString());
    c.codBarra->SetFocus();
}

// Empties the four block edits and the joined line. The barcode column stays, as it has its own
// button.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaBlocosContaTributo(const ContaTributo& c) {
    for (ui::DBEdit* b : c.blocos) b->SetText(QString());
    data::Query* t = Linha();
    if (EmEdicao(t)) t->FieldByName(QStringLiteral("LINHA_DIGITAVEL_BOLETO"))->Clear();
}

// Builds the same set of controls for each bank that pays bills by code, and then connects the
// events. The sub-tabs, the layout radio groups and the dataset must exist beforehand: the table
// copies the radio group pointers as it is built, and SubAbas.at throws on an unknown name.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaContasTributo() {
    struct Definicao {
        int banco;
        const char* sub;
        ui::RadioGroup* layout;
        const char* codBarra;
        const char* blocos[4];
        const char* vencimento;
        const char* valor;
        const char* limpaCodBarra;
        const char* limpaBlocos;
    };
    const Definicao definicoes[] = {
        {237, "TabContasTributosComCodigoBarras", rgTipoLayoutBradescoCtaTriComCodigoBarra,
         "edtCodBarraBradescoCtaTriComCodigoBarra",
         {"edtLinDig1BradescoCtaTriComCodigoBarra", "edtLinDig2BradescoCtaTriComCodigoBarra",
          "edtLinDig3BradescoCtaTriComCodigoBarra", "edtLinDig4BradescoCtaTriComCodigoBarra"},
         "edtDataVencimentoCtaTriComCodigoBarra", "edtValorCtaTriComCodigoBarra", "SpeedButton27", "SpeedButton13"},
        {33, "TabContasTributosComCodigoBarrasSantander", rgTipoLayoutSantanderCtaTriComCodigoBarra,
         "edtCodBarraSantanderCtaTriComCodigoBarra",
         {"edtLinDig1SantanderCtaTriComCodigoBarra", "edtLinDig2SantanderCtaTriComCodigoBarra",
          "edtLinDig3SantanderCtaTriComCodigoBarra", "edtLinDig4SantanderCtaTriComCodigoBarra"},
         "edtDataVencimentoSantanderCtaTriComCodigoBarra", "edtValorSantanderCtaTriComCodigoBarra", "SpeedButton24",
         "SpeedButton28"},
        {756, "TbSContasTributosComCodigoBarrasSicoob", RdGTipoLayoutTributosSicoob,
         "EdtCodBarraSicoobCtaTriComCodigoBarra",
         {"EdtLinDig1SicoobCtaTriComCodigoBarra", "EdtLinDig2SicoobCtaTriComCodigoBarra",
          "EdtLinDig3SicoobCtaTriComCodigoBarra", "EdtLinDig4SicoobCtaTriComCodigoBarra"},
         "EdtDataVencimentoSicoobCtaTriComCodigoBarra", "edtValorSicoobCtaTriComCodigoBarra", "SpeedButton30",
         "SpeedButton32"},
        {637, "tabSofisaContasTributosComCodigoBarras", RdGTipoLayoutTributosSofisa,
         "EdtCodBarraSofisaCtaTriComCodigoBarra",
         {"EdtLinDig1SofisaCtaTriComCodigoBarra", "EdtLinDig2SofisaCtaTriComCodigoBarra",
          "EdtLinDig3SofisaCtaTriComCodigoBarra", "EdtLinDig4SofisaCtaTriComCodigoBarra"},
         "EdtDataVencimentoSofisaCtaTriComCodigoBarra", "edtValorSofisaCtaTriComCodigoBarra",
         "btnCodBarraSofisaCtaTriComCodigoBarra", "btnSofisaCodBrrasLimpaLinhaDigitavel"},
        {41, "tabBanrisulContasTributosComCodigoBarras", RdGTipoLayoutTributosBanrisul,
         "EdtCodBarraBanrisulCtaTriComCodigoBarra",
         {"EdtLinDig1BanrisulCtaTriComCodigoBarra", "edtLinDig2BanrisulCtaTriComCodigoBarra",
          "edtLinDig3BanrisulCtaTriComCodigoBarra", "edtLinDig4BanrisulCtaTriComCodigoBarra"},
         "edtDataVencimentoBanrisulCtaTriComCodigoBarra", "edtValorBanrisulCtaTriComCodigoBarra", "SpeedButton39",
         "btnBanrisulCodBrrasLimpaLinhaDigitavel"},
    };
    ContasTributo.reserve(std::size(definicoes));
    for (const Definicao& d : definicoes) {
        ui::TabSheet* sub = SubAbas.at(QLatin1String(d.sub));
        auto rotulo = [&](const char* nome, const QString& texto, int x, int y, int w) {
            auto* l = new ui::Label(this, QStringLiteral("lbl") + QLatin1String(nome), sub);
            l->SetCaption(texto);
            l->SetBounds(x, y, w, 15);
        };
        // Every edit made here is bound to a column of the modality dataset, so the handlers can
        // write to the row and let the screen follow.
        auto edit = [&](const char* nome, const char* coluna, int x, int y, int w) {
            auto* e = new ui::DBEdit(this, QLatin1String(nome), sub);
            e->SetBounds(x, y, w, 21);
            e->Bind(modalidades_, QLatin1String(coluna));
            return e;
        };
        auto botao = [&](const char* nome, int x, int y) {
            auto* b = new ui::SpeedButton(this, QLatin1String(nome), sub);
            b->SetCaption(QStringLiteral("Limpar"));
            b->SetBounds(x, y, 60, 21);
            return b;
        };
        // Value initialisation leaves the pointers null until the controls below are created.
        ContaTributo c{};
        c.banco = d.banco;
        c.layout = d.layout;
        // Below the layout choice and the FGTS box.
        rotulo(d.codBarra, QStringLiteral("Código de Barra"), 8, 86, 200);
        c.codBarra = edit(d.codBarra, "CODIGO_BARRA_BOLETO", 8, 104, 400);
        c.limpaCodBarra = botao(d.limpaCodBarra, 412, 104);
        rotulo(d.blocos[0], QStringLiteral("Linha Digitável"), 8, 132, 200);
        for (int i = 0; i < 4; ++i) {
            // The column name is built in a temporary that lasts until the end of this statement,
            // long enough for the call that uses it. The blocks stand 104 apart, at x = 8, 112,
            // 216 and 320, which puts the clear button at 8 + 4 x 104 = 424.
            c.blocos[i] = edit(d.blocos[i], QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1).toLatin1().constData(),
                               8 + i * 104, 150, 100);
            // Eleven digits and the check digit, the length that BlocoContaTributoExit requires.
            c.blocos[i]->SetMaxLength(12);
        }
        c.limpaBlocos = botao(d.limpaBlocos, 424, 150);
        rotulo(d.vencimento, QStringLiteral("Data Vencimento"), 8, 178, 120);
        c.vencimento = edit(d.vencimento, "DATA_VENCIMENTO_BOLETO", 8, 196, 100);
        rotulo(d.valor, QStringLiteral("Valor"), 140, 178, 100);
        c.valor = edit(d.valor, "VALOR", 140, 196, 120);
        ContasTributo.push_back(c);
        // The reader also fills the bills of Bradesco CNAB 240, Santander and Sicoob: their light shows the port.
        const char* luz = d.banco == 237 ? "ComLed13" : d.banco == 33 ? "ComLed14" : d.banco == 756 ? "ComLedCtoSicoob" : nullptr;
        // Sofisa and Banrisul get no reader light. Their entry is already in the list by now, so
        // skipping the rest loses nothing else.
        if (!luz) continue;
        auto* led = new ui::Panel(this, QLatin1String(luz), sub);
        led->SetCaption(QString());
        led->SetBounds(500, 198, 16, 16);
        auto* texto = new ui::Label(this, QStringLiteral("lblLeitor_") + QLatin1String(d.sub), sub);
        texto->SetBounds(520, 199, 156, 15);
        // The light and its label are kept as a pair so that the port's state can be shown on
        // both.
        LuzesLeitor << std::pair{led, texto};
    }
    // The handlers find their tab's controls by the bank.
    for (const ContaTributo& c : ContasTributo) {
        // The handlers keep the bank number and look the entry up when they run, so they do not
        // depend on where the vector keeps its elements.
        const int banco = c.banco;
        c.codBarra->OnExit = [this, banco](ui::Component&) { CodBarraContaTributoExit(*ContaTributoDoBanco(banco)); };
        for (int i = 0; i < 4; ++i)
            c.blocos[i]->OnExit = [this, banco, i](ui::Component&) { BlocoContaTributoExit(*ContaTributoDoBanco(banco), i); };
        c.limpaCodBarra->OnClick = [this, banco](ui::Component&) { LimpaCodBarraContaTributo(*ContaTributoDoBanco(banco)); };
        c.limpaBlocos->OnClick = [this, banco](ui::Component&) { LimpaBlocosContaTributo(*ContaTributoDoBanco(banco)); };
    }
}
