/*
 * Builds the form for one bank statement text and keeps its two history codes in step with their
 * descriptions. The controls are bound to columns of the data source passed in, while the lookups
 * read and write the row through the inherited MainTable. A code is typed or picked in the search
 * window, and both ways end in HistoricoExit, which checks it in the database and fills the
 * description column. One bool selects the credit or the debit side throughout. HistoricoExit acts
 * only on a row in edit or insert state, so the search puts the row into that state first.
 */
#include "finance/payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_Banco_Detalhe_Extrato_Bancario::TF_Banco_Detalhe_Extrato_Bancario(ui::Component* owner, data::DataSource* textos)
    : TF_DetailGrid2(owner, QStringLiteral("F_Banco_Detalhe_Extrato_Bancario")) {
    SetCaption(QStringLiteral("Banco Extrato Bancário"));
    SetClientWidth(520);
    SetClientHeight(260);
    // Captions hold accented letters and are decoded as UTF-8; read as Latin-1, the two bytes of
    // "ç" would become two characters. The component names are plain ASCII, so QLatin1String is
    // enough for them.
    auto rotulo = [this](const char* nome, const char* texto, int x, int y, int w) {
        auto* l = new ui::Label(this, QLatin1String(nome), this);
        l->SetCaption(QString::fromUtf8(texto));
        l->SetBounds(x, y, w, 15);
    };
    auto edit = [this, textos](const char* nome, const char* coluna, int x, int y, int w) {
        auto* e = new ui::DBEdit(this, QLatin1String(nome), this);
        e->SetBounds(x, y, w, 21);
        e->Bind(textos, QLatin1String(coluna));
        return e;
    };
    auto texto = [this, textos](const char* nome, const char* coluna, int x, int y, int w) {
        auto* t = new ui::DBText(this, QLatin1String(nome), this);
        t->SetBounds(x, y, w, 15);
        t->Bind(textos, QLatin1String(coluna));
        return t;
    };
    rotulo("Label1", "Descrição", 8, 44, 80);
    DBEdit1 = edit("DBEdit1", "HISTORICO_CORRESPONDENTE", 8, 62, 500);
    DBEdit1->SetCharCase(ui::ecUpperCase);
    rotulo("Label2", "Histórico Bancário Crédito", 8, 90, 170);
    DBEdit2 = edit("DBEdit2", "CODIGO_HISTORICO_BANCARIO", 8, 108, 70);
    b_banco = new ui::SpeedButton(this, QStringLiteral("b_banco"), this);
    b_banco->SetCaption(QStringLiteral("..."));
    b_banco->SetBounds(80, 108, 23, 21);
    // Shows a column of the same row, which HistoricoExit fills; the user sees the text but types
    // only the code.
    DBText1 = texto("DBText1", "DESC_HIST_CRE", 110, 111, 400);
    rotulo("Label3", "Histórico Bancário Débito", 8, 136, 170);
    DBEdit3 = edit("DBEdit3", "CODIGO_HISTORICO_BANCARIO_DEB", 8, 154, 70);
    b_bancoDeb = new ui::SpeedButton(this, QStringLiteral("b_bancoDeb"), this);
    b_bancoDeb->SetCaption(QStringLiteral("..."));
    b_bancoDeb->SetBounds(80, 154, 23, 21);
    DBText2 = texto("DBText2", "DESC_HIST_DEB", 110, 157, 400);
    DBCheckBox1 = new ui::DBCheckBox(this, QStringLiteral("DBCheckBox1"), this);
    DBCheckBox1->SetCaption(QStringLiteral("Atualiza Extrato"));
    DBCheckBox1->SetBounds(8, 196, 120, 17);
    DBCheckBox1->SetValueChecked(QStringLiteral("1"));
    DBCheckBox1->SetValueUnchecked(QStringLiteral("0"));
    DBCheckBox1->Bind(textos, QStringLiteral("ATUALIZA_EXTRATO"));
    DBRadioGroup1 = new ui::DBRadioGroup(this, QStringLiteral("DBRadioGroup1"), this);
    DBRadioGroup1->SetCaption(QStringLiteral("Forma Busca"));
    DBRadioGroup1->SetItems({QStringLiteral("Texto Exato"), QStringLiteral("Texto Iniciado Por")});
    // Values pair with the items by position: "Texto Iniciado Por" is stored as "1".
    DBRadioGroup1->SetValues({QStringLiteral("0"), QStringLiteral("1")});
    DBRadioGroup1->SetColumns(2);
    DBRadioGroup1->SetBounds(140, 186, 300, 44);
    DBRadioGroup1->Bind(textos, QStringLiteral("FORMA_BUSCA_HIST_BANCARIO"));
    FirstTabField = DBEdit1;
    DBEdit2->OnExit = [this](ui::Component&) { HistoricoExit(true); };
    DBEdit3->OnExit = [this](ui::Component&) { HistoricoExit(false); };
    b_banco->OnClick = [this](ui::Component&) { PesquisaHistorico(true); };
    b_bancoDeb->OnClick = [this](ui::Component&) { PesquisaHistorico(false); };
    for (auto [e, credito] : {std::pair{DBEdit2, true}, std::pair{DBEdit3, false}}) {
        // A plain copy for the lambda, because a structured binding such as credito cannot be
        // captured before C++20.
        const bool c = credito;
        e->OnKeyDown = [this, c](ui::Control&, int& key, ui::TShiftState shift) {
            // Only a bare F3 opens the search; with Shift, Ctrl or Alt held the key passes through
            // unchanged.
            if (key != ui::VK_F3 || shift != 0) return;
            key = 0;
            PesquisaHistorico(c);
        };
    }
}

void TF_Banco_Detalhe_Extrato_Bancario::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    // Done after the inherited FormShow, so the statement text has the last word on the focus.
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_Banco_Detalhe_Extrato_Bancario::B_NovoClick(ui::Component& sender) {
    TF_DetailGrid2::B_NovoClick(sender);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

// Lets the user pick a history of the wanted side and stores its code as if it had been typed. The
// list is already limited to type C or D, yet the result still goes through HistoricoExit, which
// fetches the description.
void TF_Banco_Detalhe_Extrato_Bancario::PesquisaHistorico(bool credito) {
    if (!MainTable || !F_PesquisaGlobal) return;
    data::Query& q = *F_PesquisaGlobal->Query;
    // The search window's query is shared with other forms, so it is closed before its SQL is
    // replaced.
    q.Close();
    q.SQL().SetText(QStringLiteral(
                        "SELECT H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\"\n"
                        "  FROM VELDA_FIN.HISTORICO_BANCARIO H\n"
                        "  JOIN VELDA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO\n"
                        " WHERE E.TIPO = '%1' AND UPPER(H.DESCRICAO) LIKE :WordSearch\n"
                        " ORDER BY H.DESCRICAO")
                        .arg(credito ? QLatin1Char('C') : QLatin1Char('D')));
    // Counted from 1: column 2 is "Código", the value the row needs, while the user searches by
    // the description in column 1. WordSearch goes with the :WordSearch parameter in the SQL.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant r;
    F_PesquisaGlobal->Open(r);
    // Without a chosen value the row is left as it was and is not put into edit state.
    if (!r.isValid() || r.isNull()) return;
    // Must come before SetValue and before HistoricoExit, which returns at once on a row that is
    // merely being browsed.
    if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert) MainTable->Edit();
    MainTable->FieldByName(credito ? QStringLiteral("CODIGO_HISTORICO_BANCARIO") : QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"))
        ->SetValue(r);
    HistoricoExit(credito);
}

// Checks the code of one side and copies the description of the history into the row. It runs when
// the code edit loses the focus and after a search; browsing through the form triggers no query.
void TF_Banco_Detalhe_Extrato_Bancario::HistoricoExit(bool credito) {
    if (!MainTable || (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert)) return;
    data::Field* codigo = MainTable->FieldByName(credito ? QStringLiteral("CODIGO_HISTORICO_BANCARIO")
                                                         : QStringLiteral("CODIGO_HISTORICO_BANCARIO_DEB"));
    data::Field* descricao = MainTable->FieldByName(credito ? QStringLiteral("DESC_HIST_CRE") : QStringLiteral("DESC_HIST_DEB"));
    ui::DBEdit* campo = credito ? DBEdit2 : DBEdit3;
    // A blank code is accepted: the old description is cleared and the database is not asked.
    if (codigo->IsNull() || codigo->AsString().trimmed().isEmpty()) {
        descricao->Clear();
        return;
    }
    data::Query q(&Data_Base(), "Q_HistoricoBancario");
    // The LEFT JOIN keeps a history whose movement kind has no match. It is then refused for its
    // type instead of being reported as nonexistent.
    q.SQL().SetText(QStringLiteral(
        "SELECT H.DESCRICAO, E.TIPO FROM VELDA_FIN.HISTORICO_BANCARIO H\n"
        "  LEFT JOIN VELDA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = H.CODIGO_ESPECIE_MOVIMENTO\n"
        " WHERE H.CODIGO_HISTORICO_BANCARIO = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetValue(codigo->Value());
    q.Open();
    // Shows the message, returns the focus to the edit in question and leaves through the
    // exception raised by Abort. The checks below rely on this: after a refusal no later line of
    // the method runs, so Fields is not read on an empty result.
    auto recusa = [campo](const QString& texto) {
        ui::MessageDlg(texto, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
        if (campo->CanFocus()) campo->SetFocus();
        rtl::Abort();
    };
    if (q.IsEmpty()) recusa(QStringLiteral("Histórico Bancário Inexistente."));
    // Example: a code whose TIPO is "D", entered on the credit side, is compared with "C" and
    // refused with the 'Crédito' message.
    if (q.Fields(1)->AsString() != (credito ? QLatin1String("C") : QLatin1String("D")))
        recusa(credito ? QStringLiteral("Histórico Bancário não é do tipo 'Crédito'.")
                       : QStringLiteral("Histórico Bancário não é do tipo 'Débito'."));
    // Reached only by a code that exists and has the right type.
    descricao->SetValue(q.Fields(0)->Value());
}
