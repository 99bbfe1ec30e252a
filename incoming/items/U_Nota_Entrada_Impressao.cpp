/*
 * Completes customer, carrier and rural property on the register's current note row, writing into
 * the register's own query and not into a copy. Each search button and its exit handler share one
 * path: the button takes the chosen code, then calls the exit handler, which looks up the text to
 * show. FormShow has to run first, because it reads the billing method that decides which property
 * table is searched and what OK checks. EditaNota goes before writes to the row and remembers
 * whether the dialog began the edit, which decides what Cancel may discard.
 */
#include "incoming/items/U_Nota_Entrada_Impressao.h"

#include "core/C_DetailGrid2.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

// Set by the constructor and cleared by the destructor, so it points to the dialog built last for
// as long as that one lives.
TF_Nota_Entrada_Impressao* F_Nota_Entrada_Impressao = nullptr;

namespace {

// Insert counts as editing too: a new row already accepts writes and must not be switched to edit.
bool EmEdicao(const data::Query& q) {
    return q.State() == data::dsEdit || q.State() == data::dsInsert;
}

}  // namespace

// Can be built without the register form; the bound controls then get a null data source.
// Otherwise they bind to the register's data source here, once.
TF_Nota_Entrada_Impressao::TF_Nota_Entrada_Impressao(ui::Component* owner)
    : TFilter(owner, QStringLiteral("F_Nota_Entrada_Impressao")) {
    SetCaption(QStringLiteral("Impressão"));
    SetClientWidth(470);
    SetClientHeight(214);
    data::DataSource* ds = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->DS_Nota_Entrada : nullptr;

    auto rotulo = [this](const QString& nome, const QString& texto, int left, int top, int width) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(left, top, width, 16);
        return l;
    };
    auto botao = [this](const QString& nome, int left, int top, const QString& dica) {
        auto* b = new ui::SpeedButton(this, nome, this);
        b->SetBounds(left, top, 24, 24);
        b->SetCaption(QStringLiteral("..."));
        b->SetHint(dica);
        b->SetShowHint(true);
        return b;
    };
    // The three blocks sit 50 apart: labels at 48, 98 and 148, each edit 18 below its label, at
    // 66, 116 and 166.
    Label1 = rotulo(QStringLiteral("Label1"), QStringLiteral("Cliente"), 12, 48, 100);
    DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), this);
    DBEdit1->SetBounds(12, 66, 90, 24);
    DBEdit1->Bind(ds, QStringLiteral("CODIGO_CLIENTE"));
    b_Cliente = botao(QStringLiteral("b_Cliente"), 104, 66, QStringLiteral("Pesquisa Clientes"));
    DBText1 = new ui::DBText(this, QStringLiteral("DBText1"), this);
    DBText1->SetBounds(134, 70, 324, 16);
    DBText1->Bind(ds, QStringLiteral("RAZAO_SOCIAL_CLIENTE"));

    Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Transportadora"), 12, 98, 100);
    DBEdit2 = new ui::DBEdit(this, QStringLiteral("DBEdit2"), this);
    DBEdit2->SetBounds(12, 116, 90, 24);
    DBEdit2->Bind(ds, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    b_transportadora =
        botao(QStringLiteral("b_transportadora"), 104, 116, QStringLiteral("Pesquisa Transportadoras"));
    // Starts empty because the carrier name is not bound to the row; DBEdit2Exit looks it up.
    lblTransportadora = rotulo(QStringLiteral("lblTransportadora"), QString(), 134, 120, 324);

    Label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Propriedade"), 12, 148, 100);
    // A plain edit, not bound to the row: its text reaches ID_PROPRIEDADE_RURAL through
    // Edit_PropriedadeExit under METODO_A, and through B_OKClick in the other cases.
    Edit_Propriedade = new ui::Edit(this, QStringLiteral("Edit_Propriedade"), this);
    Edit_Propriedade->SetBounds(12, 166, 90, 24);
    b_propriedade = botao(QStringLiteral("b_propriedade"), 104, 166, QStringLiteral("Pesquisa Propriedades"));
    lblPropriedade = rotulo(QStringLiteral("lblPropriedade"), QString(), 134, 170, 324);

    b_Cliente->OnClick = [this](ui::Component& s) { b_ClienteClick(s); };
    DBEdit1->OnExit = [this](ui::Component& s) { DBEdit1Exit(s); };
    // The shift state is dropped, so F3 opens the search with or without Shift or Ctrl.
    DBEdit1->OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState) { DBEdit1KeyDown(s, key); };
    b_propriedade->OnClick = [this](ui::Component& s) { b_propriedadeClick(s); };
    Edit_Propriedade->OnExit = [this](ui::Component& s) { Edit_PropriedadeExit(s); };
    Edit_Propriedade->OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState) {
        Edit_PropriedadeKeyDown(s, key);
    };
    b_transportadora->OnClick = [this](ui::Component& s) { b_transportadoraClick(s); };
    DBEdit2->OnExit = [this](ui::Component& s) { DBEdit2Exit(s); };
    DBEdit2->OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState) { DBEdit2KeyDown(s, key); };
    OnShow = [this](ui::Component& s) { FormShow(s); };
    F_Nota_Entrada_Impressao = this;
}

// The comparison keeps the pointer intact when another dialog was built after this one and now
// owns it.
TF_Nota_Entrada_Impressao::~TF_Nota_Entrada_Impressao() {
    if (F_Nota_Entrada_Impressao == this) F_Nota_Entrada_Impressao = nullptr;
}

// The register form must exist by now: the constructor accepts its absence, but this pointer is
// used unchecked.
data::Query& TF_Nota_Entrada_Impressao::Nota() const {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// A row already in edit keeps the flag as it is. So an edit begun before the dialog opened is not
// counted as the dialog's own, and B_CancelaClick leaves it alone.
void TF_Nota_Entrada_Impressao::EditaNota() {
    if (EmEdicao(Nota())) return;
    Nota().Edit();
    iniciouEdicao_ = true;
}

// Resets the edit flag before anything can call EditaNota, then arranges the controls for the
// billing method and ends with the row in edit.
void TF_Nota_Entrada_Impressao::FormShow(ui::Component&) {
    iniciouEdicao_ = false;
    DBEdit2Exit(*DBEdit2);
    // Read before Edit_PropriedadeExit is called below, since that handler picks its table by this
    // value.
    vCalculoFaturamento = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    ui::Control* propriedade[] = {Label3, Edit_Propriedade, b_propriedade, lblPropriedade};
    ui::Control* cliente[] = {Label1, DBEdit1, b_Cliente, DBText1};
    const QVariant idPropriedade = Nota().FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->Value();
    if (vCalculoFaturamento == QLatin1String("METODO_A")) {
        for (ui::Control* c : propriedade) c->SetVisible(true);
        lblPropriedade->SetCaption(QStringLiteral("-"));
        Edit_Propriedade->SetText(idPropriedade.isNull() ? QString() : idPropriedade.toString());
        // Called directly to fill the description, as setting the text is not the same as leaving
        // the edit. The text comes from the field, so the row normally stays unchanged.
        Edit_PropriedadeExit(*Edit_Propriedade);
    } else if (vCalculoFaturamento == QLatin1String("METODO_C")) {
        // This method works without a customer on screen, which is why B_OKClick skips the
        // customer check for it.
        for (ui::Control* c : cliente) c->SetVisible(false);
        Edit_Propriedade->SetText(idPropriedade.isNull() ? QString() : idPropriedade.toString());
    } else {
        for (ui::Control* c : propriedade) c->SetVisible(false);
        // The emptied text matters later: B_OKClick reads this edit even while it is hidden and
        // stores null as the property.
        Edit_Propriedade->SetText(QString());
    }
    EditaNota();
}

void TF_Nota_Entrada_Impressao::b_ClienteClick(ui::Component&) {
    QVariant codigo;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT razao_social \"Razão Social\", codigo_cliente \"Código\", cgc "
                       "\"CGC\",\n       nome_fantazia \"Fantasia\"\n  FROM VELDA_FIN.CLIENTE"),
        2, codigo, pgWordSearch, 1, 1);
    // A null code means nothing was chosen; the row is then left untouched.
    if (codigo.isNull()) return;
    EditaNota();
    Nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(codigo);
    DBEdit1Exit(*DBEdit1);
}

// Keeps RAZAO_SOCIAL_CLIENTE in step with CODIGO_CLIENTE. An empty or unknown customer code gives
// a null name, stored as empty text.
void TF_Nota_Entrada_Impressao::DBEdit1Exit(ui::Component&) {
    const QVariant cliente = Nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
    const QVariant razao = cliente.isNull() ? QVariant()
                                            : BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"),
                                                              QStringLiteral("Razao_Social"),
                                                              QStringLiteral("CODIGO_CLIENTE"), cliente);
    data::Field* campo = Nota().FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE"));
    // An unchanged name is not written again, so merely passing through the edit does not alter
    // the row.
    if (campo->Value() == razao) return;
    EditaNota();
    campo->SetValue(razao.isNull() ? QVariant(QString()) : razao);
}

void TF_Nota_Entrada_Impressao::DBEdit1KeyDown(ui::Control&, int& key) {
    if (key == ui::VK_F3) b_Cliente->Click();
}

// METODO_A searches the VELDA_PEC properties; the other methods search VELDA_COOP.
// Edit_PropriedadeExit makes the same split, so the two must change together, or a code from one
// table would be looked up in the other.
void TF_Nota_Entrada_Impressao::b_propriedadeClick(ui::Component&) {
    QVariant codigo;
    if (vCalculoFaturamento == QLatin1String("METODO_A")) {
        F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT DESCRICAO \"Descrição\", id_propriedade_rural \"Código\"\n"
                           "  FROM VELDA_PEC.PROPRIEDADE_RURAL"),
            2, codigo, pgWordSearch, 1, 1);
    } else {
        QString sql = QStringLiteral(
            "SELECT P.endereco \"Endereço\", P.id_propriedade_rural \"Código\"\n"
            "  FROM VELDA_COOP.PROPRIEDADE_RURAL P");
        ValoresPesquisa valores;
        const QVariant cliente = Nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
        // With a customer on the note, the list narrows to properties of the same entity as that
        // customer; without one, it shows them all. The code travels as a parameter, not inside
        // the SQL text.
        if (!cliente.isNull()) {
            sql += QStringLiteral(
                "\n WHERE EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE C\n"
                "                WHERE C.id_entidade = P.id_entidade AND C.codigo_cliente = :cliente)");
            valores.push_back({QStringLiteral("cliente"), cliente});
        }
        F_PesquisaGlobal2->Open(sql, valores, 2, codigo, pgWordSearch, 1, 1);
    }
    if (codigo.isNull()) return;
    Edit_Propriedade->SetText(codigo.toString());
    Edit_PropriedadeExit(*Edit_Propriedade);
}

// Shows the description or address of the typed code. Only METODO_A also writes the code to the
// row here; otherwise it waits for B_OKClick.
void TF_Nota_Entrada_Impressao::Edit_PropriedadeExit(ui::Component&) {
    const QString texto = Edit_Propriedade->Text().trimmed();
    if (vCalculoFaturamento == QLatin1String("METODO_A")) {
        lblPropriedade->SetCaption(texto.isEmpty()
                                       ? QString()
                                       : BuscaValorCampo(QStringLiteral("VELDA_PEC.PROPRIEDADE_RURAL"),
                                                         QStringLiteral("descricao"),
                                                         QStringLiteral("ID_PROPRIEDADE_RURAL"), texto)
                                             .toString());
        data::Field* campo = Nota().FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"));
        const QVariant id = texto.isEmpty() ? QVariant() : QVariant(rtl::StrToInt(texto));
        // Writes only on a real change. Field 15 with text "15" returns here; a null field with
        // "15", or field 15 with empty text, goes on to the write.
        if (campo->IsNull() == id.isNull() && (id.isNull() || campo->AsInteger() == id.toInt())) return;
        EditaNota();
        campo->SetValue(id);
    } else {
        lblPropriedade->SetCaption(texto.isEmpty()
                                       ? QString()
                                       : BuscaValorCampo(QStringLiteral("VELDA_COOP.PROPRIEDADE_RURAL"),
                                                         QStringLiteral("endereco"),
                                                         QStringLiteral("ID_PROPRIEDADE_RURAL"), texto)
                                             .toString());
    }
}

void TF_Nota_Entrada_Impressao::Edit_PropriedadeKeyDown(ui::Control&, int& key) {
    if (key == ui::VK_F3) b_propriedade->Click();
}

void TF_Nota_Entrada_Impressao::b_transportadoraClick(ui::Component&) {
    QVariant codigo;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT razao_social \"Razão Social\", sequencial_transportadora "
                                           "\"Código\"\n  FROM VELDA_VEN.TRANSPORTADORA"),
                            2, codigo, pgWordSearch, 1, 1);
    if (codigo.isNull()) return;
    EditaNota();
    Nota().FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetValue(codigo);
    DBEdit2Exit(*DBEdit2);
}

// Reads the code from the row, not from the edit, so it serves the search button, the exit event
// and FormShow alike. A null code clears the label.
void TF_Nota_Entrada_Impressao::DBEdit2Exit(ui::Component&) {
    const QVariant transportadora = Nota().FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value();
    lblTransportadora->SetCaption(
        transportadora.isNull()
            ? QString()
            : BuscaValorCampo(QStringLiteral("VELDA_VEN.TRANSPORTADORA"), QStringLiteral("Razao_Social"),
                              QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), transportadora)
                  .toString());
}

void TF_Nota_Entrada_Impressao::DBEdit2KeyDown(ui::Control&, int& key) {
    if (key == ui::VK_F3) b_transportadora->Click();
}

void TF_Nota_Entrada_Impressao::B_OKClick(ui::Component&) {
    // Takes the focus off the current edit first, so that a value still being typed is handled
    // before the checks read the row.
    SetActiveControl(nullptr);
    data::Query& nota = Nota();
    if (vCalculoFaturamento != QLatin1String("METODO_C")) {
        const QVariant cliente = nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value();
        // Looks the code up by itself: a null answer means that no such customer exists.
        if (cliente.isNull() ||
            BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                            QStringLiteral("CODIGO_CLIENTE"), cliente)
                .isNull()) {
            ui::MessageDlg(QStringLiteral("Cliente não cadastrado !"), ui::mtError,
                           ui::MsgDlgButtons{ui::mbOK});
            // Leaves the handler before the modal result is set, so the dialog stays open for
            // correction.
            rtl::Abort();
        }
    }
    auto valor = [&](const char* nome) { return nota.FieldByName(QLatin1String(nome)); };
    // Only an empty customer CGC is filled. The supplier's CGC is used when a customer is
    // registered with the same one; otherwise empty text is stored.
    if (valor("CGC_CLIENTE")->AsString().isEmpty()) {
        const QVariant fornecedor = valor("CGC_FORNECEDOR")->Value();
        const QVariant cgc = fornecedor.isNull()
                                 ? QVariant()
                                 : BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("CGC"),
                                                   QStringLiteral("CGC"), fornecedor);
        EditaNota();
        valor("CGC_CLIENTE")->SetValue(cgc.isNull() ? QVariant(QString()) : cgc);
    }
    // Taken from the edit and not from the row, because outside METODO_A the exit handler has not
    // written it.
    const QString propriedade = Edit_Propriedade->Text().trimmed();
    EditaNota();
    valor("ID_PROPRIEDADE_RURAL")
        ->SetValue(propriedade.isEmpty() ? QVariant() : QVariant(rtl::StrToInt(propriedade)));
    if (EmEdicao(nota))
        // Stored in one transaction: a failure rolls back and leaves the row in edit with what was typed.
        detalhe::Grava(nota, nullptr, [&nota] {
            if (!EmEdicao(nota)) nota.Edit();
        });
    SetModalResult(ui::mrOk);
}

// An edit that was open before the dialog appeared is not cancelled, so whatever was changed in it
// stays in the row.
void TF_Nota_Entrada_Impressao::B_CancelaClick(ui::Component&) {
    // The edits the dialog began go with it.
    if (iniciouEdicao_ && EmEdicao(Nota())) Nota().Cancel();
    iniciouEdicao_ = false;
    SetModalResult(ui::mrCancel);
}
