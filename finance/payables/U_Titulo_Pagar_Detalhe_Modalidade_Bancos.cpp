// TF_Titulo_Pagar_Detalhe_Modalidade: the favoured bank's name of the old Bradesco credit, Citibank's
// branch, the write-back of the row's account or PIX key to the supplier and the DOC page's time.

#include <QVariant>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ComPort.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// A null dataset counts as not being edited, so callers can test the result of Linha() directly.
// Handlers use it in two ways: to leave a browsed row alone, or, once the row is known to be
// active, to call Edit() only when it is not already open for changes.
bool EmEdicao(const data::Dataset* d) {
    return d && (d->State() == data::dsInsert || d->State() == data::dsEdit);
}

// NOME of a bank of the register ("" when it is not registered).
QString NomeBanco(const QVariant& banco) {
    // Database errors pass straight to the caller. That is why the callers for which the name is
    // mere display wrap this call in their own try block. An unregistered bank and a registered
    // one with a blank NOME both come back as an empty string.
    data::Query q(&Data_Base(), "Q_NomeBanco");
    q.SQL().SetText(QStringLiteral("SELECT NOME FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = :codigo_banco"));
    q.ParamByName(QStringLiteral("codigo_banco"))->SetValue(banco);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0)->AsString();
}

}  // namespace

// Wires the bank edits, their lookup buttons and the F3 key. A lookup stores its result in the
// dataset and then runs the same rule as leaving the edit, so typing a code and picking one end
// alike. Meant for a single run: it creates panels, labels and a button and renames the branch
// edit.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaHandlersBanco() {
    CriaFavorecidosBoleto();
    rg_Linha_Barra->OnClick = [this](ui::Component&) { rg_Linha_BarraClick(); };
    DBEdit2->OnExit = [this](ui::Component&) { DBEdit2Exit(); };
    // The true limits the list to banks that have REMESSA_PAGAMENTO_ELETRONICO filled, the same
    // condition DBEdit2Exit applies when it loads the bank. A bank picked here is therefore not
    // refused there for lacking it.
    SpeedButton6->OnClick = [this](ui::Component&) { PesquisaBanco(DBEdit2, true, [this] { DBEdit2Exit(); }); };
    DBEdit2->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3) SpeedButton6->Click();
    };
    // The account sub-tabs' favoured banks: edit, lookup button and the rule of their tab.
    struct Credito {
        const char* edit;
        const char* botao;
        // Chooses the branch of BancoCreditoExit: what an empty code does to the name, and whether
        // an unknown bank is ignored, reported or stops the operation.
        RegraBancoCredito regra;
    };
    // Edits and buttons are found by name at run time, so renaming one in the form without
    // changing it here silently leaves that pair without handlers.
    for (const Credito& c : {Credito{"dbeCodBancoForn", "psqBancoBB1", RegraBancoCredito::B1},
                             Credito{"dbeCodBancoFornSantander", "psqBancoSantander1", RegraBancoCredito::B2},
                             Credito{"dbeCodBancoFornItau", "psqBancoItau1", RegraBancoCredito::B2},
                             Credito{"dbeCodBancoFornReal", "psqBancoReal1", RegraBancoCredito::B2},
                             Credito{"dbeCodBancoFornUnb", "psqBancoUnb1", RegraBancoCredito::B2},
                             Credito{"dbeCodBancoFornCtb", "psqBancoCtb1", RegraBancoCredito::B2},
                             Credito{"dbeCodBancoFornBradesco", "psqBancoBradesco", RegraBancoCredito::B3},
                             Credito{"DBEdit156", "SpeedButton29", RegraBancoCredito::B4},
                             Credito{"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor", RegraBancoCredito::B4},
                             Credito{"edtSafraBancoFornecedor", "btnSafraBancoFornecedor", RegraBancoCredito::B4},
                             Credito{"edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor", RegraBancoCredito::B4},
                             Credito{"DBEdit6", "SpeedButton8", RegraBancoCredito::B8}}) {
        auto* e = findChild<ui::DBEdit*>(QLatin1String(c.edit));
        auto* b = findChild<ui::SpeedButton*>(QLatin1String(c.botao));
        if (!e || !b) continue;
        // Copied out because the lambdas outlive the loop, while c refers to an element of a
        // temporary list that is gone when the loop ends.
        const RegraBancoCredito regra = c.regra;
        e->OnExit = [this, e, regra](ui::Component&) { BancoCreditoExit(e, regra); };
        b->OnClick = [this, e, regra](ui::Component&) { PesquisaBanco(e, false, [this, e, regra] { BancoCreditoExit(e, regra); }); };
        e->OnKeyDown = [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == ui::VK_F3 && b->Enabled()) b->Click();
        };
    }
    // Old Bradesco's credit and DDA sub-tabs.
    for (const auto& [edit, botao] : {std::pair{"DBEdit19", "SpeedButton2"}, std::pair{"DBEdit115", "SpeedButton4"}}) {
        auto* e = findChild<ui::DBEdit*>(QLatin1String(edit));
        auto* b = findChild<ui::SpeedButton*>(QLatin1String(botao));
        if (!e || !b) continue;
        b->OnClick = [this, e](ui::Component&) {
            // OnExit is read when the lookup finishes, not now. DBEdit19 gets its handler only
            // after this loop and it is still found; an edit with no handler just keeps the code
            // that was picked.
            PesquisaBanco(e, false, [e] {
                if (e->OnExit) e->OnExit(*e);
            });
        };
        e->OnKeyDown = [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == ui::VK_F3 && b->Enabled()) b->Click();
        };
    }
    DBEdit19->OnExit = [this](ui::Component&) { DBEdit19Exit(); };
    // The DOC page's bank names itself through the credit page's edit, which shows the same column.
    SpeedButton3->OnClick = [this](ui::Component&) {
        PesquisaBanco(DBEdit26, false, [this] {
            // By this point PesquisaBanco has stored the code and put the row in edit state, which
            // DBEdit19Exit requires before it writes the name.
            if (!DBEdit19->Text().isEmpty()) DBEdit19Exit();
        });
    };
    DBEdit26->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3 && SpeedButton3->Enabled()) SpeedButton3->Click();
    };
    // The branch panel's code edit, its lookup on the branch list and the branch's name.
    lblFilialCitiBank = new ui::Label(this, QStringLiteral("lblFilialCitiBank"), pnlFilialCtb);
    lblFilialCitiBank->SetCaption(QString());
    lblFilialCitiBank->SetBounds(156, 23, 206, 15);
    if (auto* e = findChild<ui::DBEdit*>(QStringLiteral("edtFilialCtb"))) {
        // From here on the edit answers to the new name; a later search for edtFilialCtb would no
        // longer find it.
        e->SetName(QStringLiteral("dbeFilialCitiBank"));
        e->OnExit = [this](ui::Component&) { dbeFilialCitiBankExit(); };
        auto* b = new ui::SpeedButton(this, QStringLiteral("psqFilialCitiBank"), pnlFilialCtb);
        b->SetCaption(QStringLiteral("..."));
        // The button spans 128 to 151 (128 + 23), which leaves 5 pixels before the name label that
        // starts at 156.
        b->SetBounds(128, 20, 23, 21);
        b->OnClick = [this, e](ui::Component&) {
            data::Query* t = Linha();
            if (!t || !t->Active()) return;
            if (e->CanFocus()) e->SetFocus();
            data::Query& q = *F_PesquisaGlobal->Query;
            q.Close();
            q.SQL().SetText(SQL_FilialCitiBank);
            // Takes the first column of SQL_FilialCitiBank as the result, so that column has to be
            // the branch code stored in CODIGO_FILIAL below.
            F_PesquisaGlobal->ResultField = 1;
            F_PesquisaGlobal->WordSearch = false;
            QVariant r;
            F_PesquisaGlobal->Open(r);
            // Closing the search without a choice leaves r invalid or null. Returning before
            // Edit() keeps a cancelled lookup from opening the row for changes.
            if (!r.isValid() || r.isNull()) return;
            if (!EmEdicao(t)) t->Edit();
            // Only the code is stored here. The name label is refreshed by dbeFilialCitiBankExit
            // when the edit, focused before the search, is left.
            t->FieldByName(QStringLiteral("CODIGO_FILIAL"))->SetAsString(r.toString());
        };
        e->OnKeyDown = [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == ui::VK_F3) b->Click();
        };
    }
    if (auto* e = findChild<ui::DBEdit*>(QStringLiteral("edtHoraConsultaSaldo_TabSheet_doc")))
        e->OnExit = [this](ui::Component&) { HoraConsultaSaldoDocExit(); };
}

// Copies the name of the bank in CODIGO_BANCO_FORNECEDOR to BANCO_CREDITO. A code that matches no
// bank blanks the name, and a row that is only being browsed is not touched.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit19Exit() {
    data::Query* t = Linha();
    if (!EmEdicao(t)) return;
    try {
        data::Query q(&Data_Base(), "Q_NomeBancoCredito");
        q.SQL().SetText(QStringLiteral("SELECT NOME FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = :codigo_banco"));
        q.ParamByName(QStringLiteral("codigo_banco"))->SetValue(t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->Value());
        q.Open();
        t->FieldByName(QStringLiteral("BANCO_CREDITO"))->SetAsString(q.Eof() ? QString() : q.Fields(0)->AsString());
    } catch (const rtl::EAbort&) {
        // Caught ahead of the general handler so that a deliberate abort still stops the caller;
        // other errors are dropped here.
        throw;
    } catch (...) {
        // The name is only shown.
    }
}

// Shows the branch name beside its code. Only a label changes, so this also works on a row that is
// not being edited; without an active row or a code the label is emptied.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit() {
    data::Query* t = Linha();
    if (!t || !t->Active() || t->FieldByName(QStringLiteral("CODIGO_FILIAL"))->AsString().isEmpty()) {
        lblFilialCitiBank->SetCaption(QString());
        return;
    }
    data::Query q(&Data_Base(), "Q_FilialCitiBank");
    // Wraps the lookup's own SQL, so the name shown comes from the same list the user picks from.
    // SQL_FilialCitiBank must stay usable as a subquery and keep the columns "Código" and
    // "Filial", whose quoted names are matched exactly.
    q.SQL().SetText(QStringLiteral("SELECT * FROM (\n") + SQL_FilialCitiBank +
                    QStringLiteral("\n) WHERE \"Código\" = :codigo_filial"));
    q.ParamByName(QStringLiteral("codigo_filial"))->SetAsString(t->FieldByName(QStringLiteral("CODIGO_FILIAL"))->AsString());
    q.Open();
    lblFilialCitiBank->SetCaption(q.Eof() ? QString() : q.FieldByName(QStringLiteral("Filial"))->AsString());
}

// Gives CAMPO_LIVRE its default and moves on to the DOC/TED choice. An empty value or a lower-case
// "d" becomes "C", while "D" stays. On a browsed row neither the default nor the focus change
// happens.
void TF_Titulo_Pagar_Detalhe_Modalidade::HoraConsultaSaldoDocExit() {
    data::Query* t = Linha();
    if (!EmEdicao(t)) return;
    data::Field* tipo = t->FieldByName(QStringLiteral("CAMPO_LIVRE"));
    if (tipo->AsString() != QLatin1String("C") && tipo->AsString() != QLatin1String("D")) tipo->SetAsString(QStringLiteral("C"));
    rgTipoDocTed->SetFocus();
}

// After confirmation, writes either the PIX key or the bank account of the row back to the
// supplier. The title list form must be open, since the supplier's code for the PIX update is
// taken from its current title and not from the row.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick() {
    if (ui::MessageDlg(QStringLiteral("Confirma a atualização dos dados referente\ra banco, agência e conta-corrente no "
                                      "cadastro do fornecedor?"),
                       ui::mtInformation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    data::Query* t = Linha();
    TF_Titulo_Pagar* lista = F_Titulo_Pagar;
    if (!t || !t->Active() || !lista) return;
    const int banco = t->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger();
    const QString forma = t->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    try {
        // Both conditions must hold for the PIX key to be written. Bank 341 with form "45" updates
        // the key; bank 341 with another form, or bank 33 with form "45", goes to the account
        // update instead.
        if ((banco == 341 || banco == 237 || banco == 41 || banco == 637) &&
            (forma == QLatin1String("45") || forma == QLatin1String("47"))) {
            // Runs the key edit's exit step before TIPO_CHAVE and CHAVE_PIX are read, so the
            // UPDATE takes the fields as that step leaves them. If it throws, the UPDATE is not
            // reached and the warning below appears.
            DBM_chave_pixExit();
            data::Query q(&Data_Base(), "Q_AtualizaChavePixFornecedor");
            q.SQL().SetText(QStringLiteral("UPDATE VELDA_MAT.FORNECEDOR SET TIPO_CHAVE = :tipo_chave, CHAVE_PIX = :chave_pix\n"
                                           " WHERE CODIGO_FORNECEDOR = :codigo_fornecedor"));
            q.ParamByName(QStringLiteral("tipo_chave"))->SetValue(t->FieldByName(QStringLiteral("TIPO_CHAVE"))->Value());
            q.ParamByName(QStringLiteral("chave_pix"))->SetValue(t->FieldByName(QStringLiteral("CHAVE_PIX"))->Value());
            q.ParamByName(QStringLiteral("codigo_fornecedor"))
                ->SetValue(lista->Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
            q.ExecSQL();
        } else {
            AtualizaContaFornecedor();
        }
    } catch (...) {
        ui::MessageDlg(QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!"), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        // The user has already seen the message; the abort makes sure whatever called this does
        // not carry on as if the supplier had been updated.
        rtl::Abort();
    }
}

// Reacts to the paying bank. For a row in edit it first proposes the favoured bank, then it loads
// the bank's name and payment layout, and last it has MostraTabBanco choose the page. An empty or
// zero bank skips straight to that last step.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit() {
    data::Query* t = Linha();
    if (!t || !t->Active()) return;
    data::Field* banco = t->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"));
    // Zero is treated like null because a bank column may hold 0 as "none", as the default for a
    // new row further down shows.
    if (!banco->IsNull() && banco->AsFloat() != 0) {
        if (EmEdicao(t)) {
            // The favoured bank already stored for this row, else the supplier's, else the bank of its
            // first active account.
            data::Query q(&Data_Base(), "Q_BancoFornecedorPadrao");
            // The MIN subquery picks one active account, so a supplier with several accounts does
            // not multiply the result. The LEFT JOIN keeps the title when the supplier has none.
            // With active accounts 12 and 15, for example, the bank of account 12 is the last
            // resort.
            q.SQL().SetText(QStringLiteral(
                "SELECT COALESCE((SELECT M.CODIGO_BANCO_FORNECEDOR FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE M\n"
                "                  WHERE M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade),\n"
                "                F.CODIGO_BANCO, C.CODIGO_BANCO) CODIGO_BANCO_FORNECEDOR\n"
                "  FROM VELDA_FIN.TITULO_PAGAR T\n"
                "  JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE_ENTIDADE C\n"
                "    ON C.ID_ENTIDADE = F.ID_ENTIDADE\n"
                "   AND C.ID_CONTA_CORRENTE_ENTIDADE = (SELECT MIN(A.ID_CONTA_CORRENTE_ENTIDADE)\n"
                "                                         FROM VELDA_FIN.CONTA_CORRENTE_ENTIDADE A\n"
                "                                        WHERE A.ID_ENTIDADE = F.ID_ENTIDADE AND A.ATIVA = 1)\n"
                " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo"));
            q.ParamByName(QStringLiteral("titulo"))
                ->SetAsString(t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsString());
            q.ParamByName(QStringLiteral("titulo_modalidade"))
                ->SetAsString(t->FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->AsString());
            q.Open();
            // No row means the title was not found together with its supplier; the favoured bank
            // and its name then stay as they are.
            if (!q.Eof()) {
                data::Field* favorecido = t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
                // A new row without any default gets 0; a changed one takes what the query gives.
                if (favorecido->ReadOnly()) {
                } else if (t->State() == data::dsEdit) {
                    favorecido->SetValue(q.Fields(0)->Value());
                } else if (favorecido->IsNull()) {
                    // Only an empty field is filled. On a new row a bank already entered as 33
                    // stays 33; an empty one becomes 341 if the supplier's bank is 341, and 0 if
                    // neither supplier nor account has one.
                    favorecido->SetValue(q.Fields(0)->IsNull() ? QVariant(0) : q.Fields(0)->Value());
                }
                // Reads the field again instead of the query result, so the name matches the bank
                // really held by the row, also when the field was read-only or already filled.
                t->FieldByName(QStringLiteral("BANCO_CREDITO"))->SetAsString(NomeBanco(favorecido->Value()));
            }
        }
        data::Query q(&Data_Base(), "Q_BancoModalidade");
        q.SQL().SetText(QStringLiteral("SELECT NOME, LEIAUTE_PAGFOR FROM VELDA_FIN.BANCO\n"
                                       " WHERE CODIGO_BANCO = :codigo_banco AND REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL"));
        q.ParamByName(QStringLiteral("codigo_banco"))->SetValue(banco->Value());
        q.Open();
        // The name goes to the row only while it is being edited, but the query runs in every
        // state because the layout below is also needed to browse.
        if (EmEdicao(t)) {
            data::Field* nome = t->FieldByName(QStringLiteral("BANCO_MODALIDADE"));
            if (q.Eof())
                nome->Clear();
            else
                nome->SetValue(q.Fields(0)->Value());
        }
        // Kept in the object for use beyond this method. It ends up empty in three cases: an
        // unregistered bank, one without electronic remittance, and one whose layout is blank; the
        // next test treats them alike.
        leiaute_pagfor = q.Eof() ? QString() : q.Fields(1)->AsString();
        if (leiaute_pagfor.trimmed().isEmpty()) {
            ui::MessageDlg(QStringLiteral("Banco não Localizado! Por favor, verifique!"), ui::mtError,
                           ui::MsgDlgButtons{ui::mbOK});
            // Hides the bank pages so that the page of the bank chosen before does not stay open
            // under a code that was refused.
            for (ui::TabSheet* a : {TabBrasil, TabSantander, tabBanrisul, TabBradesco, TabBradescoCNAB240, TabItau,
                                    TabReal, TabHSBC, TabUnibanco, tabSafra, tabSofisa, TabCitibank, TbSSicoob})
                a->SetTabVisible(false);
            // Leaves before MostraTabBanco, which would otherwise go on to choose a page without a
            // usable layout.
            rtl::Abort();
        }
    }
    MostraTabBanco();
}

// Shared bank search for the edits of this form. The result goes to whichever column the given
// edit is bound to, and saida runs only after a choice was made and stored. Without an active row
// nothing opens.
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaBanco(ui::DBEdit* edit, bool soRemessa,
                                                       const std::function<void()>& saida) {
    data::Query* t = Linha();
    if (!t || !t->Active()) return;
    // Moving the focus first lets the exit rule of the edit being left run before the search form
    // opens.
    if (edit->CanFocus()) edit->SetFocus();
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT NOME \"Nome\", CODIGO_BANCO \"Código\"\n"
                                   "  FROM VELDA_FIN.BANCO\n"
                                   " WHERE NOME LIKE :WordSearch\n") +
                    (soRemessa ? QStringLiteral("   AND REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL\n") : QString()) +
                    QStringLiteral(" ORDER BY NOME"));
    // Column 2 is CODIGO_BANCO; column 1 is only the name the user searches by. Changing the order
    // of the SELECT means changing this number.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant r;
    F_PesquisaGlobal->Open(r);
    if (!r.isValid() || r.isNull()) return;
    if (!EmEdicao(t)) t->Edit();
    t->FieldByName(edit->DataField())->SetValue(r);
    // Must come after SetValue: the exit rules take the bank from the dataset field.
    saida();
}

// Refreshes BANCO_CREDITO after the favoured bank of a credit page changes. The rules differ in
// how they handle an empty code and an unknown bank. None of them acts on a row that is not in
// insert or edit state.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoCreditoExit(ui::DBEdit* edit, RegraBancoCredito regra) {
    data::Query* t = Linha();
    if (!EmEdicao(t)) return;
    data::Field* banco = t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    data::Field* nome = t->FieldByName(QStringLiteral("BANCO_CREDITO"));
    switch (regra) {
        case RegraBancoCredito::B1:
            // With no code this rule leaves the old name standing, whereas B2 and B3 clear it.
            if (banco->AsString().isEmpty()) return;
            nome->SetAsString(NomeBanco(banco->Value()));
            // When the favoured bank is bank 1 itself, the clearing code is emptied; for bank 33,
            // say, it keeps its value.
            if (banco->AsInteger() == 1) t->FieldByName(QStringLiteral("CODIGO_COMPENSACAO"))->SetAsString(QString());
            return;
        case RegraBancoCredito::B2:
        case RegraBancoCredito::B3:
            if (banco->AsString().isEmpty()) {
                nome->Clear();
                return;
            }
            nome->SetAsString(NomeBanco(banco->Value()));
            // Unlike B4 this only warns and returns to the edit; the empty name is already stored
            // and the caller carries on.
            if (regra == RegraBancoCredito::B3 && nome->AsString().isEmpty()) {
                ui::MessageDlg(QStringLiteral("Banco não encontrado. Verifique!"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
                if (edit->CanFocus()) edit->SetFocus();
            }
            return;
        case RegraBancoCredito::B4: {
            // Looks at the text on screen and not at the field, so an edit left blank skips the
            // check entirely.
            if (edit->Text().trimmed().isEmpty()) return;
            const QString n = NomeBanco(banco->Value());
            if (n.isEmpty()) {
                ui::MessageDlg(QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!"), ui::mtError,
                               ui::MsgDlgButtons{ui::mbOK});
                nome->Clear();
                // Stops the operation that led here, such as a lookup or a change of focus, after
                // the name has been cleared so that no other bank's name remains.
                rtl::Abort();
            }
            nome->SetAsString(n);
            return;
        }
        case RegraBancoCredito::B8:
            if (banco->IsNull() || banco->AsFloat() == 0) return;
            try {
                nome->SetAsString(NomeBanco(banco->Value()));
            } catch (const rtl::EAbort&) {
                throw;
            } catch (...) {
                // The name is only shown.
            }
            return;
    }
}

// Builds, on each slip sub-tab that exists, a panel for the favoured bank and the barcode layout
// plus the light of the barcode reader, then wires them in a second pass. The handlers share
// BancoBoletoExit, TipoCodBarExit and PesquisaTipoCodBar, and f.banco tells those which bank's
// variations apply.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaFavorecidosBoleto() {
    // Within this method the name hides the Linha() method that gives the current dataset; to call
    // that one here it would need this->.
    struct Linha {
        int banco;
        const char* subAba;
        const char* edit;
        const char* botao;
        const char* nome;
        const char* layout;
        const char* botaoLayout;
        const char* nomeLayout;
        const char* cadastro;  // "Cadastrar Bancos"
    };
    // One row per sub-tab. The number is a key for the special cases in the code, not a value sent
    // to the database: -237 keeps the second Bradesco page apart from 237. The edit names matter
    // too, since FavorecidoBoletoDe searches by them.
    static const Linha linhas[] = {
        {1, "TabDupBancariaBB", "dbtCodBancoFornBB", "psqBancoBB", "lblBancoForn", "dbtTipoCodBarBB", "psqTipoCodBarBB",
         "lblTipoCodBarBB", "cadBanco"},
        {33, "TabDupBancariaSantander", "dbtCodBancoFornSantander", "psqBancoSantander", "lblBancoFornSantander",
         "dbtTipoCodBarSantander", "psqTipoCodBarSantander", "lblTipoCodBarSantander", "SpeedButton14"},
        {41, "tabBanrisulTT", "edtBanrisulBancoFornecedorTT", "btnBanrisulBancoTT", "LblBancoFornBanrisul",
         "edtBanrisulTipoCodBarraTT", "btnBanrisulTipoCodigoBarra", "LblTipoCodigoBarraBanrisul", "SpeedButton35"},
        {237, "TabSheet_terceiro", "edBanco", "B_Banco_Pagfor", "lbbanco", "dbtTipoCodBar", "psqTipoCodBar",
         "lblTipoCodBar", "SpeedButton5"},
        {-237, "TabDupBancariaBradesco", "dbtCodBancoFornBradesco", "psqBancoBradesco1", "lblBancoFornBradesco",
         "dbtTipoCodBarBradesco", "psqTipoCodBarbradesco", "lblTipoCodBarBradesco", "SpeedButton25"},
        {341, "TabDupBancariaItau", "dbtCodBancoFornItau", "psqBancoItau", "lblBancoFornItau", "dbtTipoCodBarItau",
         "psqTipoCodBarItau", "lblTipoCodBarItau", "SpeedButton21"},
        {356, "TabDupBancariaReal", "dbtCodBancoFornReal", "psqBancoReal", "lblBancoFornReal", "dbtTipoCodBarReal",
         "psqTipoCodBarReal", "lblTipoCodBarReal", "SpeedButton15"},
        {399, "TabSheet2", "DBEdit13", "SpeedButton10", "Label21", "dbtTipoCodBarHSBC", "psqTipoCodBarHSBC",
         "lblTipoCodBarHSBC", "SpeedButton11"},
        {409, "TabDupBancariaUnb", "dbtCodBancoFornUnb", "psqBancoUnb", "lblBancoFornUnb", "dbtTipoCodBarUnb",
         "psqTipoCodBarUnb", "lblTipoCodBarUnb", "SpeedButton17"},
        {422, "tabSafraTitulo", "edtSafraBancoFornecedorTT", "btnSafraBancoTT", "LblBancoFornSafra",
         "edtSafraTipoCodBarraTT", "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra", "btnCadastraBancoSafra"},
        {637, "tabSofisaTT", "edtSofisaBancoFornecedorTT", "btnSofisaBancoTT", "LblBancoFornSofisa",
         "edtSofisaTipoCodBarraTT", "btnSofisaTipoCodigoBarra", "LblTipoCodigoBarraSofisa", "SpeedButton36"},
        {745, "TabDupBancariaCtb", "dbtCodBancoFornCtb", "psqBancoCtb", "lblBancoFornCtb", "dbtTipoCodBarCtb",
         "psqTipoCodBarCtb", "lblTipoCodBarCtb", "SpeedButton19"},
        {756, "TbSDupBancariaSicoob", "DBEdtCodBancoFornSicoob", "SpBBancoFornSicoob", "LblBancoFornSicoob",
         "DBEdTipoCodBarSicoob", "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob", "SpeedButton31"},
    };
    for (const Linha& l : linhas) {
        auto it = SubAbas.find(QLatin1String(l.subAba));
        // A sub-tab that was not created is left out, so positions in FavorecidosBoleto need not
        // match the rows of this table.
        if (it == SubAbas.end()) continue;
        ui::TabSheet* sub = it->second;
        auto* p = new ui::Panel(this, QStringLiteral("pnlBanco_") + QLatin1String(l.subAba), sub);
        p->SetCaption(QString());
        p->SetBounds(512, 58, 244, 150);
        auto rotulo = [this, p](const QString& nome, const QString& texto, int x, int y, int w) {
            auto* r = new ui::Label(this, nome, p);
            r->SetCaption(texto);
            r->SetBounds(x, y, w, 15);
            return r;
        };
        auto edit = [this, p](const char* nome, const char* coluna, int y) {
            auto* e = new ui::DBEdit(this, QLatin1String(nome), p);
            e->SetBounds(4, y, 56, 21);
            // The panels are bound to the same two columns of the same dataset, so the pages show
            // one shared bank and layout, not a value per page.
            e->Bind(modalidades_, QLatin1String(coluna));
            return e;
        };
        auto botao = [this, p](const char* nome, const QString& dica, int y) {
            auto* b = new ui::SpeedButton(this, QLatin1String(nome), p);
            b->SetCaption(QStringLiteral("..."));
            b->SetHint(dica);
            b->SetBounds(62, y, 23, 21);
            return b;
        };
        rotulo(QStringLiteral("lblBancoBoleto_") + QLatin1String(l.subAba), QStringLiteral("Banco Fornecedor"), 4, 4, 200);
        rotulo(QStringLiteral("lblLayoutBoleto_") + QLatin1String(l.subAba), QStringLiteral("Lay-Out Código de Barra"), 4,
               74, 200);
        // The values are given by position and must follow the member order of FavorecidoBoleto.
        // Within braces they are evaluated left to right, which also fixes the order in which the
        // widgets are created.
        FavorecidoBoleto f{l.banco,
                           edit(l.edit, "CODIGO_BANCO_FORNECEDOR", 22),
                           botao(l.botao, QStringLiteral("Pesquisa Banco"), 22),
                           rotulo(QLatin1String(l.nome), QString(), 4, 48, 236),
                           edit(l.layout, "ID_TIPO_CODBAR", 92),
                           botao(l.botaoLayout, QStringLiteral("Pesquisa Lay-Out"), 92),
                           rotulo(QLatin1String(l.nomeLayout), QString(), 4, 118, 236)};
        BotoesBancoFavorecido << f.banco_botao;
        FavorecidosBoleto.push_back(f);
        auto* cadastro = new ui::SpeedButton(this, QLatin1String(l.cadastro), p);
        cadastro->SetCaption(QStringLiteral("+"));
        cadastro->SetHint(QStringLiteral("Cadastrar Bancos"));
        cadastro->SetBounds(87, 22, 23, 21);
        cadastro->OnClick = [this](ui::Component&) { CadastraBancos(); };
        // The reader's light beside the barcode's clear button.
        const QString luz = l.banco == 756 ? QStringLiteral("ComLedSicoob")
                                           : QStringLiteral("ComLed%1").arg(FavorecidosBoleto.size());
        auto* led = new ui::Panel(this, luz, sub);
        led->SetCaption(QString());
        // The panel above ends at 208 (58 + 150), so the light at 217 sits just below it. Its text
        // runs from 600 to 756, level with the panel's right edge (512 + 244).
        led->SetBounds(580, 217, 16, 16);
        auto* texto = new ui::Label(this, QStringLiteral("lblLeitor_") + QLatin1String(l.subAba), sub);
        texto->SetBounds(600, 218, 156, 15);
        LuzesLeitor << std::pair{led, texto};
    }
    // Has to follow the loop, because it paints the lights collected in LuzesLeitor. They show the
    // reader as off until the port reports a connection.
    ComLedChange(false);
    ComPortLeitor->OnConnectionChange = [this](bool ligado) { ComLedChange(ligado); };
    // A second pass over the finished list. The handlers that need an entry keep its index and
    // fetch it when the event comes, so they hold no reference that growth of the list could
    // invalidate.
    for (std::size_t i = 0; i < FavorecidosBoleto.size(); ++i) {
        const FavorecidoBoleto& f = FavorecidosBoleto[i];
        f.banco_edit->OnExit = [this, i](ui::Component&) { BancoBoletoExit(FavorecidosBoleto[i]); };
        f.banco_botao->OnClick = [this, i](ui::Component&) {
            PesquisaBanco(FavorecidosBoleto[i].banco_edit, false, [this, i] { BancoBoletoExit(FavorecidosBoleto[i]); });
        };
        f.layout_edit->OnExit = [this, i](ui::Component&) { TipoCodBarExit(FavorecidosBoleto[i]); };
        f.layout_botao->OnClick = [this, i](ui::Component&) { PesquisaTipoCodBar(FavorecidosBoleto[i]); };
        f.banco_edit->OnKeyDown = [b = f.banco_botao](ui::Control&, int& key, ui::TShiftState) {
            if (key == ui::VK_F3 && b->Enabled()) b->Click();
        };
        // Whatever is added below this line will not apply to Sicoob; handlers meant for it too
        // belong above.
        if (f.banco == 756) continue;  // Sicoob's layout has no F3
        // Banrisul, Safra and Sofisa look at the button's visibility, the others at the edit or the button.
        const bool peloVisivel = f.banco == 41 || f.banco == 422 || f.banco == 637;
        f.layout_edit->OnKeyDown = [e = f.layout_edit, b = f.layout_botao, peloVisivel](ui::Control&, int& key,
                                                                                      ui::TShiftState) {
            if (key != ui::VK_F3) return;
            // The conditional covers the whole "or": for 41, 422 and 637 only visibility counts,
            // while for 341, for instance, an enabled edit is enough even if the button is
            // disabled.
            if (peloVisivel ? b->Visible() : e->Enabled() || b->Enabled()) b->Click();
        };
    }
}

// Finds the panel to which an edit belongs, by the name of its bank edit or its layout edit; null
// when it is on none. The pointer leads into FavorecidosBoleto and should not be kept across
// changes to that list.
const TF_Titulo_Pagar_Detalhe_Modalidade::FavorecidoBoleto*
TF_Titulo_Pagar_Detalhe_Modalidade::FavorecidoBoletoDe(const QString& edit) const {
    for (const FavorecidoBoleto& f : FavorecidosBoleto)
        if (f.banco_edit->Name() == edit || f.layout_edit->Name() == edit) return &f;
    return nullptr;
}

// Shows the bank's name, then decides whether the row needs the bank's default barcode layout, and
// ends in TipoCodBarExit. Because of that last step, leaving the bank empty on an active row leads
// to that method's warning and abort.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoBoletoExit(const FavorecidoBoleto& f) {
    data::Query* t = Linha();
    if (!t || !t->Active()) return;
    data::Field* banco = t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    // The lookup banks tell a database error; the others only show the name.
    const bool ignoraErro = f.banco != 41 && f.banco != 422 && f.banco != 637 && f.banco != 756;
    try {
        f.banco_nome->SetCaption(NomeBanco(banco->Value()));
    } catch (const rtl::EAbort&) {
        throw;
    } catch (...) {
        if (!ignoraErro) throw;
        f.banco_nome->SetCaption(QString());
    }
    if (f.banco == -237 && f.banco_nome->Caption().isEmpty() && !f.banco_edit->Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("Banco não encontrado. Verifique!"), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        if (f.banco_edit->CanFocus()) f.banco_edit->SetFocus();
    }
    // NovoCodBanco holds the bank last handled here. With 341 remembered, leaving the edit with
    // 341 is no change and 237 is one; a blank edit is never counted as one.
    const bool mudou = !f.banco_edit->Text().trimmed().isEmpty() && banco->AsFloat() != NovoCodBanco;
    // An unchanged bank keeps its layout, which only has its description refreshed. If the layout
    // is empty, the default is looked up even though the bank is the same.
    if (!mudou && !t->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->AsString().isEmpty()) {
        TipoCodBarExit(f);
        return;
    }
    // A new bank brings its default layout; one without keeps the layout there.
    const int padrao = TipoCodBarPadrao(banco->AsFloat());
    // Remembered even when the bank has no default. Otherwise the bank would look new at the next
    // exit, and a default could replace a layout the user had picked by hand.
    NovoCodBanco = banco->AsFloat();
    if (padrao > 0) {
        // The row is opened for changes only when there is a default to write, so merely passing
        // through the edit does not modify it.
        if (!EmEdicao(t)) t->Edit();
        t->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetAsInteger(padrao);
        TipoCodBarExit(f);
    }
    TipoCodBarExit(f);
}

// Shows the description of the row's barcode layout and then calls MontaGridCamposBoleto. A bank
// is required: without one the user is warned, sent back to the bank edit, and the operation is
// aborted.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoCodBarExit(const FavorecidoBoleto& f) {
    data::Query* t = Linha();
    if (!t || !t->Active()) return;
    const QString banco = t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->AsString();
    if (banco.trimmed().isEmpty()) {
        ui::MessageBox(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"),
                       QStringLiteral(".:: Advertência ::."), ui::MB_OK | ui::MB_ICONWARNING);
        if (f.banco_edit->CanFocus()) f.banco_edit->SetFocus();
        rtl::Abort();
    }
    const bool ignoraErro = f.banco != 41 && f.banco != 422 && f.banco != 637 && f.banco != 756;
    try {
        data::Query q(&Data_Base(), "Q_DescricaoTipoCodBar");
        // Matching on the bank as well means a layout that belongs to a different bank shows an
        // empty description instead of a misleading one.
        q.SQL().SetText(QStringLiteral("SELECT DESCRICAO FROM VELDA_FIN.TIPO_CODBAR\n"
                                       " WHERE ID_TIPO_CODBAR = :id_tipo_codbar AND CODIGO_BANCO = :codigo_banco"));
        q.ParamByName(QStringLiteral("id_tipo_codbar"))->SetValue(t->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->Value());
        q.ParamByName(QStringLiteral("codigo_banco"))->SetValue(t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->Value());
        q.Open();
        f.layout_nome->SetCaption(q.Eof() ? QString() : q.Fields(0)->AsString());
    } catch (const rtl::EAbort&) {
        throw;
    } catch (...) {
        // On 41, 422, 637 and 756 the error reaches the user and the grid step is not run; on the
        // other pages the description is blanked and the grid is still built.
        if (!ignoraErro) throw;
        f.layout_nome->SetCaption(QString());
    }
    MontaGridCamposBoleto();
}

// Lets the user pick a barcode layout among those of the favoured bank, stores it and runs the
// layout's exit rule. Cancelling leaves the row unchanged.
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBar(const FavorecidoBoleto& f) {
    data::Query* t = Linha();
    if (!t || !t->Active()) return;
    if (f.layout_edit->CanFocus()) f.layout_edit->SetFocus();
    const QVariant banco = t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->Value();
    // Only the page of bank 1 sends the user back to enter the bank first; the other pages open
    // the search with whatever code the row has.
    if (f.banco == 1 && banco.toString().trimmed().isEmpty()) {
        if (f.banco_edit->CanFocus()) f.banco_edit->SetFocus();
        return;
    }
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(QStringLiteral("SELECT DESCRICAO \"Descrição\", ID_TIPO_CODBAR \"Código\"\n"
                                   "  FROM VELDA_FIN.TIPO_CODBAR\n"
                                   " WHERE CODIGO_BANCO = :codigo_banco\n"
                                   "   AND DESCRICAO LIKE :WordSearch\n"
                                   " ORDER BY DESCRICAO"));
    // The parameter exists only once the SQL text is set, and it needs its value before the search
    // form opens the query.
    q.ParamByName(QStringLiteral("codigo_banco"))->SetValue(banco);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant r;
    F_PesquisaGlobal->Open(r);
    if (!r.isValid() || r.isNull()) return;
    if (!EmEdicao(t)) t->Edit();
    t->FieldByName(QStringLiteral("ID_TIPO_CODBAR"))->SetValue(r);
    TipoCodBarExit(f);
}

// Shows the caption of the selected option, then, for an editable row on the old Bradesco slip
// page, goes through the favoured bank's rule again. With nothing selected the index is -1 and the
// caption is emptied.
void TF_Titulo_Pagar_Detalhe_Modalidade::rg_Linha_BarraClick() {
    const int i = rg_Linha_Barra->ItemIndex();
    lb_Linha_Barra->SetCaption(i >= 0 && i < rg_Linha_Barra->Items().size() ? rg_Linha_Barra->Items().at(i) : QString());
    // The rest only for a row that pays a third party's slip through the old Bradesco layout.
    const Boleto* b = BoletoDoBanco();
    data::Query* t = Linha();
    if (!b || b->banco != 237 || b->cnab240 || !EmEdicao(t)) return;
    // With no bank, BancoBoletoExit would end in the "Informe o banco" warning and an abort, so
    // here only the grid is rebuilt.
    if (t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->IsNull()) {
        MontaGridCamposBoleto();
        return;
    }
    // The entry of the CNAB 240 page has the key -237 and so does not match; only the old layout's
    // panel is refreshed.
    for (const FavorecidoBoleto& f : FavorecidosBoleto)
        if (f.banco == 237) BancoBoletoExit(f);
}

// Sets the lights and texts of the slip pages together, since they report the state of one shared
// reader port: lime when connected, dark green when not.
void TF_Titulo_Pagar_Detalhe_Modalidade::ComLedChange(bool ligado) {
    for (const auto& [led, texto] : LuzesLeitor) {
        led->SetColor(ligado ? ui::clLime : ui::clGreen);
        texto->SetCaption(ligado ? QStringLiteral("Leitor CodBar ativado") : QStringLiteral("Leitor CodBar desativado"));
    }
}
