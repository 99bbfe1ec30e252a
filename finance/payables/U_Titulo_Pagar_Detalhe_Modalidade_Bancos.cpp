// TF_Titulo_Pagar_Detalhe_Modalidade: the favoured bank's name of the old Bradesco credit, Citibank's
// branch, the write-back of the row's account or PIX key to the supplier and the DOC page's time.

#include <QVariant>

#include "core/U_DataModule_Library.h"
#include "finance/payables/U_Titulo_Pagar.h"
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

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::CriaHandlersBanco() {
    DBEdit19->OnExit = [this](ui::Component&) { DBEdit19Exit(); };
    // The branch panel's code edit.
    if (auto* e = findChild<ui::DBEdit*>(QStringLiteral("edtFilialCtb"))) {
        e->SetName(QStringLiteral("dbeFilialCitiBank"));
        e->OnExit = [this](ui::Component&) { dbeFilialCitiBankExit(); };
    }
    lblFilialCitiBank = new ui::Label(this, QStringLiteral("lblFilialCitiBank"), pnlFilialCtb);
    lblFilialCitiBank->SetCaption(QString());
    lblFilialCitiBank->SetBounds(132, 23, 230, 15);
    if (auto* e = findChild<ui::DBEdit*>(QStringLiteral("edtHoraConsultaSaldo_TabSheet_doc")))
        e->OnExit = [this](ui::Component&) { HoraConsultaSaldoDocExit(); };
}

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
        throw;
    } catch (...) {
        // The name is only shown.
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit() {
    data::Query* t = Linha();
    if (!t || !t->Active() || t->FieldByName(QStringLiteral("CODIGO_FILIAL"))->AsString().isEmpty()) {
        lblFilialCitiBank->SetCaption(QString());
        return;
    }
    data::Query q(&Data_Base(), "Q_FilialCitiBank");
    q.SQL().SetText(QStringLiteral("SELECT * FROM (\n") + SQL_FilialCitiBank +
                    QStringLiteral("\n) WHERE \"Código\" = :codigo_filial"));
    q.ParamByName(QStringLiteral("codigo_filial"))->SetAsString(t->FieldByName(QStringLiteral("CODIGO_FILIAL"))->AsString());
    q.Open();
    lblFilialCitiBank->SetCaption(q.Eof() ? QString() : q.FieldByName(QStringLiteral("Filial"))->AsString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::HoraConsultaSaldoDocExit() {
    data::Query* t = Linha();
    if (!EmEdicao(t)) return;
    data::Field* tipo = t->FieldByName(QStringLiteral("CAMPO_LIVRE"));
    if (tipo->AsString() != QLatin1String("C") && tipo->AsString() != QLatin1String("D")) tipo->SetAsString(QStringLiteral("C"));
    rgTipoDocTed->SetFocus();
}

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
        if ((banco == 341 || banco == 237 || banco == 41 || banco == 637) &&
            (forma == QLatin1String("45") || forma == QLatin1String("47"))) {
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
        rtl::Abort();
    }
}
