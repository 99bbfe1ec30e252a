// Numbering of a typed note when its category is entered, and the checks and derived values before
// its row is posted (the save's transaction is the detail's).

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Numbering.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"

namespace {

// A query on the session, not yet opened; the caller owns it.
std::unique_ptr<data::Query> NovaConsulta(const QString& sql) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    return Q;
}

data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

// Opens the query with its parameters bound, ready to read. The list must name the parameters as
// the SQL does. The result owns the query, so fields taken from it are valid only while the caller
// holds it.
std::unique_ptr<data::Query> Consulta(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> params) {
    auto Q = NovaConsulta(sql);
    for (const auto& [nome, valor] : params) Q->ParamByName(QLatin1String(nome))->SetValue(valor);
    Q->Open();
    return Q;
}

// Does not return: rtl::Abort leaves by exception after the message. Callers rely on this and go
// on without an else, as if the condition had been met.
void Erro(const QString& texto) {
    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// Accepts null, and a control that cannot take focus is left alone. A control on a hidden page
// must have its page shown first.
void Foca(ui::Control* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

// A number written with more than six digits whose last six are zero is moved on by one: such
// numbers are the markers of notes awaiting renumbering.
double RegraSeisDigitos(double numero) {
    // Goes through an integer so that the text has plain digits with no exponent. 1000000 has
    // seven digits and becomes 1000001; 100000 has only six and stays.
    const QString texto = QString::number(qlonglong(numero));
    if (texto.size() > 6 && texto.endsWith(QLatin1String("000000"))) return numero + 1;
    return numero;
}

// These companies take the series from the parameters whatever their calculation method, and count
// by series in step 9.
bool RamoFrigorifico(int empresa) {
    const QString ramo = RamoAtividadeEmpresa(empresa);
    return ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP");
}

}  // namespace

// Outgoing notes and the company's incoming notes of origin 'D' or 'F' share one sequence, so both
// tables count. The species is compared without regard to case, the series exactly.
double TF_Nota_Avulsa::ProximoNumeroLivre(int empresa, const QString& especie, const QString& serie) {
    // MAX without grouping gives one row even when nothing matches, and NVL turns its null into 0,
    // so the first note of a series gets number 1.
    auto S = Consulta(QStringLiteral("SELECT NVL(MAX(NOTA_SAIDA), 0) NUMERO FROM VELDA_MAT.NOTA_SAIDA\n"
                                     " WHERE CODIGO_EMPRESA = :empresa AND SERIE = :serie\n"
                                     "   AND UPPER(ESPECIE) = UPPER(:especie)"),
                      {{"empresa", empresa}, {"serie", serie}, {"especie", especie}});
    auto E = Consulta(QStringLiteral("SELECT NVL(MAX(NOTA_ENTRADA), 0) NUMERO FROM VELDA_MAT.NOTA_ENTRADA\n"
                                     " WHERE CODIGO_EMPRESA = :empresa AND SERIE = :serie\n"
                                     "   AND UPPER(ESPECIE) = UPPER(:especie) AND ORIGEM IN ('D', 'F')"),
                      {{"empresa", empresa}, {"serie", serie}, {"especie", especie}});
    // With 150 as the highest outgoing number and 162 as the highest incoming one, the result is
    // 163.
    const double maior = std::max(S->FieldByName(QStringLiteral("NUMERO"))->AsFloat(),
                                  E->FieldByName(QStringLiteral("NUMERO"))->AsFloat());
    return RegraSeisDigitos(maior + 1);
}

void TF_Nota_Avulsa::PropoeNumeroLivre(int empresa, const QString& especie, const QString& serie) {
    // Species and series are captured by value, because the calculation is kept and runs again at
    // the save, long after these arguments are gone.
    PropoeNumero([this, empresa, especie, serie] { return ProximoNumeroLivre(empresa, especie, serie); });
}

// Writes the number now and keeps both it and the way it was obtained, for RelePropostaNaGravacao
// to repeat when the note is saved.
void TF_Nota_Avulsa::PropoeNumero(std::function<double()> calculo) {
    Campo(Q_Nota_Saida, "NOTA_SAIDA")->SetAsFloat(calculo());
    // Read back from the field instead of taken from the calculation, so the later comparison is
    // with the value as the field holds it.
    numero_proposto_ = Campo(Q_Nota_Saida, "NOTA_SAIDA")->Value();
    calculo_proposto_ = std::move(calculo);
}

void TF_Nota_Avulsa::RelePropostaNaGravacao(data::Dataset& n) {
    data::Field* numero = Campo(n, "NOTA_SAIDA");
    // Recalculates only for a new note whose number is still the proposed one. With 151 proposed,
    // a typed 500 is kept, while an untouched 151 becomes 152 if another user has saved 151 in the
    // meantime.
    if (n.State() != data::dsInsert || !calculo_proposto_ || numero_proposto_.isNull() ||
        numero->IsNull() || numero->AsFloat() != numero_proposto_.toDouble())
        return;
    // The lock comes before the calculation, so the highest number is read under it. It is asked
    // for only inside a transaction.
    if (Data_Base().InTransaction()) hostdb::takeWriteLock(Data_Base().Connection());
    numero->SetAsFloat(calculo_proposto_());
    // The new number becomes the proposal: if this save fails and is tried again, the number is
    // still recognised as proposed and read anew.
    numero_proposto_ = numero->Value();
}

// ---- Numbering ----------------------------------------------------------------------------------------

void TF_Nota_Avulsa::ValidarCategoria_ComValidacao() {
    // The steps go from the special case to the general one, and the first that settles the number
    // returns. Only steps 8 and 9 leave a proposal to be recalculated at the save; numbers from
    // the electronic-note counter or the note's key stay as given.
    data::Dataset& n = Q_Nota_Saida;
    TF_Nota_Avulsa_Detalhe& d = *F_Nota_Avulsa_Detalhe;
    const int empresa = EmpresaSelecionada();
    const bool servico = d.NOTA_SERVICO_ELETRONICA;
    const QString calculo = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    // Drops the proposal of a category entered before. Left in place, it could replace this
    // category's number at the save.
    calculo_proposto_ = nullptr;
    // 1. Parameters of the company and the category's own series. The electronic-note counter is
    // drawn only where its number is used: a number drawn and dropped would leave a gap in the
    // company's NF-e sequence.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
    Q_Parametros.Open();
    const double categoria = Campo(n, "SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat();
    auto numeroNFe = [&](const QString& tipo) {
        // Closed before the parameters change, so that Open runs the query again. The number is
        // copied out, which lets the callers close the query after using it.
        Q_NumeroNFe.Close();
        Q_NumeroNFe.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
        Q_NumeroNFe.ParamByName(QStringLiteral("TIPO"))->SetAsString(tipo);
        Q_NumeroNFe.ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetAsFloat(categoria);
        Q_NumeroNFe.Open();
        QVariant numero = Q_NumeroNFe.FieldByName(QStringLiteral("NUMERO_NOTA"))->Value();
        return numero;
    };
    auto C = Consulta(QStringLiteral("SELECT NVL(UTILIZA_SERIE_ESPECIFICA, 0) UTILIZA_SERIE_ESPECIFICA, "
                                     "SERIE_ESPECIFICA, ESPECIE_ESPECIFICA FROM VELDA_VEN.CATEGORIA_PEDIDO "
                                     "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"),
                      {{"categoria", categoria}});
    // 2. A category with its own series numbers from the electronic-note counter.
    if (!C->IsEmpty() && C->FieldByName(QStringLiteral("UTILIZA_SERIE_ESPECIFICA"))->AsInteger() == 1 && !servico) {
        // Drawn after the test above and not before, so a category without its own series takes
        // nothing from the counter here.
        const QVariant numero = numeroNFe(QStringLiteral("NS"));
        Campo(n, "ESPECIE")->SetValue(C->FieldByName(QStringLiteral("ESPECIE_ESPECIFICA"))->Value());
        Campo(n, "SERIE")->SetValue(C->FieldByName(QStringLiteral("SERIE_ESPECIFICA"))->Value());
        Campo(n, "NOTA_SAIDA")->SetValue(numero);
        Q_NumeroNFe.Close();
        return;
    }
    // 3. Species of the parameters.
    Campo(n, "ESPECIE")->SetValue(Q_Parametros.FieldByName(servico ? QStringLiteral("ESPECIE_NFSE")
                                                                   : QStringLiteral("ESPECIE"))->Value());
    // 4-5. Series of the parameters.
    const bool usaNFeProducao = utiliza_nfe != 0 && !(utiliza_nfe == 1 && tipo_ambiente == 2);
    // False when utiliza_nfe is 0, or when it is 1 with tipo_ambiente 2; true for 1 with
    // tipo_ambiente 1, and for any other value whatever the environment.
    const bool frig = RamoFrigorifico(empresa);
    // The series is taken for the companies of RamoFrigorifico in every case, and for the others
    // only when no calculation method is configured and usaNFeProducao is false.
    if (frig || !(!calculo.isEmpty() || usaNFeProducao)) {
        const QString serie = Q_Parametros.FieldByName(QStringLiteral("SERIE"))->AsString();
        // A service note may pass with an empty series, since step 6 can take its series from
        // SERIE_NFSE.
        if (serie.isEmpty() && !servico)
            Erro(QStringLiteral("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
                                "Faturamento, para a empresa ") +
                 QString::number(empresa) + QLatin1Char('.'));
        Campo(n, "SERIE")->SetValue(Q_Parametros.FieldByName(QStringLiteral("SERIE"))->Value());
    }
    // 6. Companies on NF-e: the counter of the kind of note.
    if (utiliza_nfe == 1) {
        // The service test comes first: a service note draws from 'NFS' even when vCategoria is 1.
        // Otherwise vCategoria 1 draws from 'NSP' and the rest from 'NS'.
        const QString tipo = servico ? QStringLiteral("NFS") : d.vCategoria != 1 ? QStringLiteral("NS") : QStringLiteral("NSP");
        Campo(n, "NOTA_SAIDA")->SetValue(numeroNFe(tipo));
        // Replaces what step 5 wrote, which for a service note came from SERIE and not from
        // SERIE_NFSE.
        Campo(n, "SERIE")->SetValue(
            Q_Parametros.FieldByName(servico ? QStringLiteral("SERIE_NFSE") : QStringLiteral("SERIE"))->Value());
        Q_NumeroNFe.Close();
        return;
    }
    // 7. Methods A and I number a note by its own key.
    if (calculo == QLatin1String("METODO_A") || calculo == QLatin1String("METODO_I")) {
        // No highest number is searched for, so there is nothing to read again at the save.
        Campo(n, "NOTA_SAIDA")->SetValue(Campo(n, "SEQUENCIAL_NOTA_SAIDA")->Value());
        return;
    }
    // 8. Controlled numbering: the next free number of the parameters' species and series.
    if (Q_Parametros.FieldByName(QStringLiteral("CONTROLA_NUMERACAO_NOTA"))->AsInteger() != 0) {
        const QString especie = Q_Parametros.FieldByName(QStringLiteral("ESPECIE"))->AsString();
        const QString serie = Q_Parametros.FieldByName(QStringLiteral("SERIE"))->AsString();
        // Species and series go in as arguments, so the number does not depend on the note's own
        // fields, which are filled only afterwards.
        PropoeNumeroLivre(empresa, especie, serie);
        // Written again over step 3: a service note had received ESPECIE_NFSE there, but the
        // number was counted under ESPECIE, and the two must agree.
        Campo(n, "ESPECIE")->SetValue(Q_Parametros.FieldByName(QStringLiteral("ESPECIE"))->Value());
        Campo(n, "SERIE")->SetValue(Q_Parametros.FieldByName(QStringLiteral("SERIE"))->Value());
        return;
    }
    // 9. The greatest "NF" note of the company (of the parameters' series unless the series is not
    // the company's own) or own incoming note, plus one.
    const bool porSerie = frig || calculo.isEmpty();
    const int notaEmpresa = Campo(n, "CODIGO_EMPRESA")->AsInteger();
    const QVariant serie = Q_Parametros.FieldByName(QStringLiteral("SERIE"))->Value();
    // Captures plain values and no reference to the note, since the calculation runs once now and
    // possibly again at the save.
    PropoeNumero([notaEmpresa, porSerie, serie] {
        QString sqlSaida = QStringLiteral("SELECT NVL(MAX(NOTA_SAIDA), 0) NUMERO FROM VELDA_MAT.NOTA_SAIDA\n"
                                          " WHERE CODIGO_EMPRESA = :empresa AND ESPECIE = 'NF'");
        // The filter and its parameter depend on the same flag: binding :serie without its text,
        // or the reverse, would leave the query and its parameters out of step.
        if (porSerie) sqlSaida += QStringLiteral(" AND SERIE = :serie");
        auto S = NovaConsulta(sqlSaida);
        S->ParamByName(QStringLiteral("empresa"))->SetAsInteger(notaEmpresa);
        if (porSerie) S->ParamByName(QStringLiteral("serie"))->SetValue(serie);
        S->Open();
        // Unlike ProximoNumeroLivre, the incoming side is not narrowed by series or species. With
        // 80 as the highest outgoing number and 120 as the highest incoming one, the note gets
        // 121.
        auto E = Consulta(QStringLiteral("SELECT NVL(MAX(NOTA_ENTRADA), 0) NUMERO FROM VELDA_MAT.NOTA_ENTRADA\n"
                                         " WHERE CODIGO_EMPRESA = :empresa AND ORIGEM IN ('D', 'F')"),
                          {{"empresa", notaEmpresa}});
        const double maior = std::max(S->FieldByName(QStringLiteral("NUMERO"))->AsFloat(),
                                      E->FieldByName(QStringLiteral("NUMERO"))->AsFloat());
        return RegraSeisDigitos(maior + 1);
    });
}

// Takes species and series from the category itself instead of the company's parameters, and
// proposes the next free number for them. The electronic-note counter is not used on this path.
void TF_Nota_Avulsa::ValidarCategoria_SemValidacao() {
    data::Dataset& n = Q_Nota_Saida;
    // As in the path with validation, the earlier proposal goes first; PropoeNumeroLivre then sets
    // the new one.
    calculo_proposto_ = nullptr;
    auto C = Consulta(QStringLiteral("SELECT ESPECIE, SERIE FROM VELDA_VEN.CATEGORIA_PEDIDO "
                                     "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"),
                      {{"categoria", Campo(n, "SEQUENCIAL_CATEGORIA_PEDIDO")->Value()}});
    Campo(n, "ESPECIE")->SetValue(C->FieldByName(QStringLiteral("ESPECIE"))->Value());
    Campo(n, "SERIE")->SetValue(C->FieldByName(QStringLiteral("SERIE"))->Value());
    PropoeNumeroLivre(EmpresaSelecionada(), C->FieldByName(QStringLiteral("ESPECIE"))->AsString(),
                      C->FieldByName(QStringLiteral("SERIE"))->AsString());
}

// ---- Before and after posting -------------------------------------------------------------------------

void TF_Nota_Avulsa::Q_Nota_SaidaBeforePost(data::Dataset& n) {
    // Each refusal leaves by exception, so the row is not posted. Values derived by the steps
    // already passed stay in the edited record, which is harmless to a second attempt because the
    // steps run again from the start.
    TF_Nota_Avulsa_Detalhe& d = *F_Nota_Avulsa_Detalhe;
    const bool inserindo = n.State() == data::dsInsert;
    const QString calculo = LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString();
    // Shows the page that holds the referenced-note and coupon fields; without it Foca could not
    // move to a control on a hidden page.
    auto corpo = [&d] { d.PageControl1->SetActivePage(d.TS_Corpo); };

    // 1-4. Dates, products total and currency.
    if (Campo(n, "DATA_EMISSAO")->IsNull())
        Erro(QStringLiteral("É necessário informar a Data de Emissão da Nota! Por favor, verifique!"));
    if (Campo(n, "DATA_SAIDA")->IsNull())
        Erro(QStringLiteral("É necessário informar a Data de Saída da Nota! Por favor, verifique!"));
    if (Campo(n, "TOTAL_PRODUTOS")->IsNull())
        Erro(QStringLiteral("É necessário informar o Total dos Produtos! Por favor, verifique!"));
    if (Campo(n, "CODIGO_INDICE")->IsNull()) Erro(QStringLiteral("É necessário informar a Moeda! Por favor, verifique!"));
    // 5. Rural-producer NF-e series.
    if (d.vCategoria == 1 && !Campo(n, "SERIE")->AsString().isEmpty()) {
        bool ok = false;
        // The whole text must be a number: "920" and "969" pass, "919" and "92A" are refused. An
        // empty series is not tested here.
        const int serie = Campo(n, "SERIE")->AsString().trimmed().toInt(&ok);
        if (!ok || serie < 920 || serie > 969) {
            ui::MessageDlg(QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por "
                                          "favor, verifique configuração nos Parametros Comerciais, aba Faturamento!"),
                           ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            Foca(d.DBE_Serie);
            rtl::Abort();
        }
    }
    // 6. A coupon number 0 is no coupon.
    if (!Campo(n, "NUMERO_CUPOM_FISCAL")->IsNull() && Campo(n, "NUMERO_CUPOM_FISCAL")->AsFloat() == 0)
        Campo(n, "NUMERO_CUPOM_FISCAL")->Clear();
    // 7. An existing note keeps the number stored for it; a stock-transfer note's number is the field
    // its change opens for editing, so it keeps the typed one.
    if (!inserindo && Campo(n, "TRANSFERENCIA")->AsInteger() != 1) {
        // If 200 was typed over a stored 180, the note goes back to 180. When no stored row is
        // found, the number in the record stays.
        Q_buscaNumeroAtual.Close();
        Q_buscaNumeroAtual.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))
            ->SetValue(Campo(n, "SEQUENCIAL_NOTA_SAIDA")->Value());
        Q_buscaNumeroAtual.Open();
        if (!Q_buscaNumeroAtual.IsEmpty())
            Campo(n, "NOTA_SAIDA")->SetValue(Q_buscaNumeroAtual.FieldByName(QStringLiteral("NOTA_SAIDA"))->Value());
        Q_buscaNumeroAtual.Close();
    }
    // 8. The category must be registered and active.
    data::Field* categoria = Campo(n, "SEQUENCIAL_CATEGORIA_PEDIDO");
    // An old note with an unchanged category is not tested again, so it can still be saved after
    // that category has been deactivated.
    if (inserindo || categoria->Value() != categoria->OldValue()) {
        if (!CategoriaPedidoAtiva(categoria->AsFloat())) {
            Foca(d.DBE_Categoria);
            rtl::Abort();
        }
    }
    // 9-12. Referenced note and fiscal coupon.
    if (d.Panel_NotaReferenciada->Visible() && Campo(n, "ID_NOTA_FISCAL_REFERENCIA")->AsString().trimmed().isEmpty()) {
        // The page comes up before the message, so the field is in view when the user reads it and
        // can take the focus afterwards.
        corpo();
        ui::MessageDlg(QStringLiteral("Nota Referencia deve ser informada."), ui::mtInformation,
                       ui::MsgDlgButtons{ui::mbOK});
        Foca(d.DBE_Numero_Nota_Referenciada);
        rtl::Abort();
    }
    if (d.Panel_CupomFiscal->Visible()) {
        // The coupon tests look at the text on the screen, not at the fields, and only while the
        // coupon panel is shown.
        if (d.DBE_Codigo_PDV->Text().trimmed().isEmpty()) {
            corpo();
            ui::MessageDlg(QStringLiteral("ATENÇÃO: É necessário informar o Equipamento ECF. Por favor verifique!"),
                           ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
            Foca(d.DBE_Codigo_PDV);
            rtl::Abort();
        }
        if (d.DBE_Numero_Cupom_Fiscal->Text().trimmed().isEmpty()) {
            corpo();
            Foca(d.DBE_Numero_Cupom_Fiscal);
            // The message travels with the exception here instead of a dialog, so the focus has to
            // be set before the throw.
            throw rtl::Exception(
                QStringLiteral("ATENÇÃO: É necessário informar o Número do Cupom Fiscal. Por favor verifique!"));
        }
        // This is the text of an empty date mask: two blanks, two blanks and four blanks between
        // the slashes. It must match the edit's mask exactly, or an empty date would pass.
        if (d.DBE_Data_Emissao_Cupom->Text() == QLatin1String("  /  /    ")) {
            corpo();
            ui::MessageDlg(
                QStringLiteral("ATENÇÃO: É necessário informar a Data de Emissão do Cupom Fiscal. Por favor verifique!"),
                ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
            Foca(d.DBE_Data_Emissao_Cupom);
            rtl::Abort();
        }
    }
    // 13. A sale to a blocked client.
    auto Cat = Consulta(QStringLiteral("SELECT OPERACAO, NVL(PERMITE_NOTA_AVULSA, 0) PERMITE_NOTA_AVULSA,\n"
                                       "       NVL(PERMISSAO_EMPRESA, 0) PERMISSAO_EMPRESA\n"
                                       "  FROM VELDA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"),
                        {{"categoria", categoria->Value()}});
    // Only operation 'V' is barred for a blocked client. The category row read above serves steps
    // 19 and 21 as well.
    if (!Cat->IsEmpty() && Cat->FieldByName(QStringLiteral("OPERACAO"))->AsString() == QLatin1String("V") &&
        ClienteBloqueado(Campo(n, "CODIGO_CLIENTE")->AsFloat())) {
        ui::MessageBox(QStringLiteral("Não é possível realizar esta operação com um cliente bloqueado."),
                       QStringLiteral("Cliente bloqueado"), ui::MB_ICONERROR);
        rtl::Abort();
    }
    // 14. Purpose of issue.
    if (d.Panel_NotaReferenciada->Visible()) {
        // With a referenced note, a purpose already chosen is kept and only an empty one becomes
        // "2". Without it the purpose is rewritten at each save, so a "2" left from before cannot
        // remain.
        if (Campo(n, "FINALIDADE_EMISSAO")->AsString().isEmpty()) Campo(n, "FINALIDADE_EMISSAO")->SetAsString(QStringLiteral("2"));
    } else {
        Campo(n, "FINALIDADE_EMISSAO")->SetAsString(d.NFE_transferencia_icms ? QStringLiteral("3") : QStringLiteral("1"));
    }
    // 15. Payment condition key from its typed code.
    {
        auto Q = Consulta(QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM VELDA_VEN.CONDICAO_PAGAMENTO "
                                         "WHERE CODIGO_CONDICAO_PAGAMENTO = :codigo"),
                          {{"codigo", Campo(n, "CODIGO_CONDICAO_PAGAMENTO")->Value()}});
        // An unknown or empty code stores a null key and does not stop the save, unlike an unknown
        // order in step 16.
        Campo(n, "SEQUENCIAL_CONDICAO_PAGAMENTO")->SetValue(
            Q->IsEmpty() ? QVariant() : Q->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value());
    }
    // 16. The order by its number in the note's company.
    if (!Campo(n, "NUMERO_PEDIDO")->AsString().trimmed().isEmpty()) {
        auto Q = Consulta(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO FROM VELDA_VEN.PEDIDO "
                                         "WHERE NUMERO_PEDIDO = :numero AND CODIGO_EMPRESA = :empresa"),
                          {{"numero", Campo(n, "NUMERO_PEDIDO")->AsString().trimmed()},
                           {"empresa", Campo(n, "CODIGO_EMPRESA")->Value()}});
        if (Q->IsEmpty()) Erro(QStringLiteral("Pedido inexistente!"));
        Campo(n, "SEQUENCIAL_PEDIDO")->SetValue(Q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
        Campo(n, "SEQUENCIAL_ROMANEIO")->SetValue(Q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
    } else {
        // Removing the order number also removes both keys, so the note does not stay tied to the
        // order it named before.
        Campo(n, "SEQUENCIAL_PEDIDO")->Clear();
        Campo(n, "SEQUENCIAL_ROMANEIO")->Clear();
    }
    // 17. Methods C and F: the state of the rural property's city.
    if ((calculo == QLatin1String("METODO_C") || calculo == QLatin1String("METODO_F")) &&
        !d.DBE_Propriedade_Rural->Text().trimmed().isEmpty()) {
        // The outer joins keep the property's row when its postal code or city is not found; the
        // state is then null, as it is for an unknown property, and replaces the note's former
        // state.
        auto Q = Consulta(QStringLiteral("SELECT CI.UF FROM VELDA_PEC.PROPRIEDADE_RURAL P\n"
                                         "  LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
                                         "  LEFT JOIN VELDA_FIN.CEP C ON C.CEP = P.CEP\n"
                                         "  LEFT JOIN VELDA_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE\n"
                                         " WHERE P.SEQUENCIAL_PROPRIEDADE_RURAL = :propriedade"),
                          {{"propriedade", Campo(n, "ID_PROPRIEDADE_RURAL")->Value()}});
        Campo(n, "UF")->SetValue(Q->IsEmpty() ? QVariant() : Q->FieldByName(QStringLiteral("UF"))->Value());
    }
    // 18. A changed total drops the note's titles, unless one is settled or has a typed instruction.
    if (!inserindo && Campo(n, "VALOR_TOTAL")->Value() != Campo(n, "VALOR_TOTAL")->OldValue()) {
        const QVariant nota = Campo(n, "SEQUENCIAL_NOTA_SAIDA")->Value();
        // Looks for a settled title before anything is deleted, so this refusal leaves the titles
        // and their instructions untouched.
        auto B = Consulta(QStringLiteral("SELECT 1 FROM VELDA_FIN.TITULO_RECEBER "
                                         "WHERE SEQUENCIAL_NOTA_SAIDA = :nota AND DATA_BAIXA IS NOT NULL"),
                          {{"nota", nota}});
        if (!B->IsEmpty())
            throw rtl::Exception(QStringLiteral(
                "A Atualização do valor do Titulo não será permitida, pois existem títulos Baixados para esta Nota"));
        data::Query& titulos = d.Q_Titulo_Receber;
        titulos.Close();
        titulos.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(nota);
        titulos.Open();
        // Goes title by title: a typed instruction ('M') refuses the save, the automatic ones
        // ('A') are deleted. A refusal at the second title comes after the first one's deletions,
        // so these must be undone with the save's transaction.
        for (titulos.First(); !titulos.Eof(); titulos.Next()) {
            const QVariant titulo = titulos.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value();
            auto I = Consulta(QStringLiteral("SELECT 1 FROM VELDA_FIN.INSTRUCAO_TITULO "
                                             "WHERE SEQUENCIAL_TITULO_RECEBER = :titulo AND ORIGEM = 'M'"),
                              {{"titulo", titulo}});
            if (!I->IsEmpty())
                throw rtl::Exception(QStringLiteral("A Atualização do valor do Titulo não será permitida, pois existem "
                                                    "instruções cadastras para este Título"));
            auto X = NovaConsulta(QStringLiteral(
                "DELETE FROM VELDA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :titulo AND ORIGEM = 'A'"));
            X->ParamByName(QStringLiteral("titulo"))->SetValue(titulo);
            X->ExecSQL();
        }
        // The links of the titles go with them: a link to a deleted title would count as a title of
        // the note where links are counted.
        for (const char* sql :
             {"DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
              "(SELECT SEQUENCIAL_TITULO_RECEBER FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :nota)",
              "DELETE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :nota"}) {
            // The two statements run in the order listed. The first finds its titles through
            // TITULO_RECEBER, so after the second it would match nothing and the links would stay.
            auto X = NovaConsulta(QString::fromLatin1(sql));
            X->ParamByName(QStringLiteral("nota"))->SetValue(nota);
            X->ExecSQL();
        }
        // Read again so that the detail's title list no longer shows the deleted rows.
        titulos.Close();
        titulos.Open();
    }
    // 19. The category must allow typed notes (one not registered is refused below).
    if (!categoria->IsNull() && !Cat->IsEmpty() && Cat->FieldByName(QStringLiteral("PERMITE_NOTA_AVULSA"))->AsInteger() != 1)
        Erro(QStringLiteral("Categoria informada não permite fazer nota avulsa."));
    // 20. NF-e companies in production number their new notes one at a time.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && inserindo) {
        // Exclusive mode keeps other sessions from changing the two tables, though not from
        // reading them, until the transaction ends. Both are locked since both feed the numbering.
        // It must come before the proposed number is read again at the end of this method.
        auto X = NovaConsulta(QStringLiteral(
            "BEGIN LOCK TABLE VELDA_MAT.NOTA_SAIDA IN EXCLUSIVE MODE; "
            "LOCK TABLE VELDA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE; END;"));
        X->ExecSQL();
    }
    // 21. The category must be allowed for the note's company.
    {
        // A category not found starts as not allowed, which is how an unregistered one is refused
        // after step 19 lets it by.
        bool permitida = !Cat->IsEmpty() && Cat->FieldByName(QStringLiteral("PERMITE_NOTA_AVULSA"))->AsInteger() == 1;
        if (permitida && Cat->FieldByName(QStringLiteral("PERMISSAO_EMPRESA"))->AsInteger() != 0) {
            auto E = Consulta(QStringLiteral("SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO_EMPRESA "
                                             "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :categoria AND CODIGO_EMPRESA = :empresa"),
                              {{"categoria", categoria->Value()}, {"empresa", Campo(n, "CODIGO_EMPRESA")->Value()}});
            // PERMISSAO_EMPRESA 0 never gets here and allows all companies; 1 allows only the
            // companies listed for the category; any other value refuses even a listed company.
            permitida = Cat->FieldByName(QStringLiteral("PERMISSAO_EMPRESA"))->AsInteger() == 1 && !E->IsEmpty();
        }
        if (!permitida) Erro(QStringLiteral("Categoria não encontrada ou não permitida para a Empresa da Nota!"));
    }
    // 22. Export notes name their port of embarkation.
    if (d.Panel_Porto->Visible() && Campo(n, "SEQUENCIAL_PORTO")->IsNull() &&
        Campo(n, "SITUACAO")->AsString() != QLatin1String("F"))
        Erro(QStringLiteral("Categoria informada define que se trata de uma nota de Exportação, portanto é "
                            "obrigatório informar o Porto Embarque da aba transportes! Por favor verifique!"));
    // 23-24. Active client and carrier.
    if (Campo(n, "CODIGO_CLIENTE")->AsFloat() != 0) {
        // The query is reopened for the present client, so the entity tested is not that of a
        // client checked in an earlier save. A client code of 0 skips the test.
        Q_VerificaCliente.Close();
        Q_VerificaCliente.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(Campo(n, "CODIGO_CLIENTE")->Value());
        Q_VerificaCliente.Open();
        if (EntidadeAtiva(Q_VerificaCliente.FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) != 1)
            Erro(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                                "Entidades! "));
    }
    if (Campo(n, "SEQUENCIAL_TRANSPORTADORA")->AsFloat() != 0) {
        auto T = Consulta(QStringLiteral("SELECT ID_ENTIDADE FROM VELDA_VEN.TRANSPORTADORA "
                                         "WHERE SEQUENCIAL_TRANSPORTADORA = :transportadora"),
                          {{"transportadora", Campo(n, "SEQUENCIAL_TRANSPORTADORA")->Value()}});
        // A carrier that is not registered is tested as entity 0, and any answer other than 1
        // refuses the note.
        if (EntidadeAtiva(T->IsEmpty() ? 0 : T->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) != 1)
            Erro(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro "
                                "de Entidades! "));
    }
    // A number still the one proposed from the highest so far is read again now, under the write lock.
    RelePropostaNaGravacao(n);
    // A note printed by hand is stored as issued by this same save: its situation is part of the posted
    // row, so it is kept or undone with the rest of the save.
    if (Campo(n, "NOTA_MANUAL")->AsInteger() == 1) Campo(n, "SITUACAO")->SetAsString(QStringLiteral("I"));
}

void TF_Nota_Avulsa::Q_Nota_SaidaAfterPost(data::Dataset&) {
    // The situation "I" of a note printed by hand goes with the posted row (see before post): a commit
    // here would end the detail's save half-way.
}
