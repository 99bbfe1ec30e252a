// The header rules of a typed note: what leaving each code edit looks up and refuses.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"

namespace {

// The first row of a lookup by one bound value (an empty query when nothing matches).
std::unique_ptr<data::Query> Busca(const QString& sql, const QVariant& valor) {
    // Each statement passed in must name its single parameter :valor, since that is the only name
    // bound here. The caller owns the open query and must keep it while reading its fields. Calls
    // such as Primeiro(*Busca(...)) work because the temporary query lives until the end of the
    // full statement.
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    Q->ParamByName(QStringLiteral("valor"))->SetValue(valor);
    Q->Open();
    return Q;
}

// The description a lookup found (Null when none).
QVariant Primeiro(const data::Query& q) {
    // The emptiness test comes first because an empty query has no row to read. The statement must
    // return a column called DESCRICAO, so this helper does not suit lookups that select other
    // columns.
    return q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("DESCRICAO"))->Value();
}


}  // namespace

// Refuses what was typed: shows the message, puts the focus back on the offending control if it
// can take it, then leaves through rtl::Abort. It does not return, and the exit rules depend on
// that: the lines after a call read query rows that the refusal has just ruled out. The focus has
// to be set before the abort, as nothing after it runs.
void TF_Nota_Avulsa_Detalhe::Recusa(const QString& texto, ui::TMsgDlgType tipo, ui::Control* foco) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    rtl::Abort();
}

// Attaches the rules to the edits. The handlers capture this, so the edits must not fire them once
// the form is gone.
void TF_Nota_Avulsa_Detalhe::LigaRegrasCabecalho() {
    DBE_Codigo_Cliente->OnExit = [this](ui::Component&) { DBE_Codigo_ClienteExit(); };
    DBE_Numero_Pedido->OnExit = [this](ui::Component&) { DBE_Numero_PedidoExit(); };
    DBE_Transportadora->OnExit = [this](ui::Component&) { DBE_TransportadoraExit(); };
    DBE_Porto->OnExit = [this](ui::Component&) { DBE_PortoExit(); };
    // Remembers the weighing on entry so that DBE_PesagemExit can tell a changed value from one
    // that was merely tabbed through.
    DBE_Pesagem->OnEnter = [this](ui::Component&) { pesagemAnterior = Nota().FieldByName(QStringLiteral("ID_PESAGEM"))->Value(); };
    DBE_Pesagem->OnExit = [this](ui::Component&) { DBE_PesagemExit(); };
    DBE_Codigo_Atividade->OnExit = [this](ui::Component&) { DBE_Codigo_AtividadeExit(); };
    DBE_Propriedade_Rural->OnExit = [this](ui::Component&) { DBE_Propriedade_RuralExit(); };
    // Species and series share one rule, because the note number depends on the pair and either
    // edit can change it.
    DBE_Especie->OnExit = [this](ui::Component&) { NumeraNotaPorEspecieSerie(); };
    DBE_Serie->OnExit = [this](ui::Component&) { NumeraNotaPorEspecieSerie(); };
    // One row per edit whose only rule is to turn a code into a description. The statement selects
    // DESCRICAO by :valor, codigo is the note field read and descricao the note field written.
    struct Descricao {
        ui::DBEdit* edit;
        const char* sql;
        const char* codigo;
        const char* descricao;
    };
    for (const Descricao& d :
         {Descricao{DBE_Condicao_Pagamento, "SELECT DESCRICAO FROM VELDA_VEN.CONDICAO_PAGAMENTO WHERE CODIGO_CONDICAO_PAGAMENTO = :valor",
                    "CODIGO_CONDICAO_PAGAMENTO", "DESCRICAO_CONDICAO_PAGAMENTO"},
          Descricao{DBE_Especie_Cobranca, "SELECT DESCRICAO FROM VELDA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :valor",
                    "ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA"},
          Descricao{DBE_Codigo_Indice, "SELECT DESCRICAO FROM VELDA_FIN.INDICE WHERE CODIGO_INDICE = :valor", "CODIGO_INDICE",
                    "DESCRICAO_INDICE"}}) {
        // The row is captured by value because the loop variable is gone by the time the edit is
        // left. Its text pointers stay valid since they point to string literals.
        d.edit->OnExit = [this, d](ui::Component&) {
            if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) return;
            data::Dataset& n = Nota();
            // The payment condition code is bound as text, while the other two codes are bound
            // with whatever type their field holds.
            const QVariant codigo = QLatin1String(d.codigo) == QLatin1String("CODIGO_CONDICAO_PAGAMENTO")
                                        ? QVariant(n.FieldByName(QLatin1String(d.codigo))->AsString())
                                        : n.FieldByName(QLatin1String(d.codigo))->Value();
            // A code that finds nothing writes Null, so the description of the previous code does
            // not stay beside the new one. These codes are not refused.
            n.FieldByName(QLatin1String(d.descricao))->SetValue(Primeiro(*Busca(QString::fromLatin1(d.sql), codigo)));
        };
    }
}

// Fills in the client's name and state, refuses a client whose entity is not active, then decides
// whether the rural property can be typed. That decision comes last because it needs the client's
// entity.
void TF_Nota_Avulsa_Detalhe::DBE_Codigo_ClienteExit() {
    if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) return;
    data::Dataset& n = Nota();
    data::Field* cliente = n.FieldByName(QStringLiteral("CODIGO_CLIENTE"));
    // The edit and its search button are switched together, so the property cannot be picked by
    // one while the other is closed.
    auto propriedade = [this](bool habilita) {
        DBE_Propriedade_Rural->SetEnabled(habilita);
        SB_Propriedade_Rural->SetEnabled(habilita);
    };
    // Without a client there is no owner for a property, so the property is closed. The abort ends
    // the exit with no message.
    if (cliente->IsNull()) {
        propriedade(false);
        rtl::Abort();
    }
    auto C = Busca(QStringLiteral("SELECT RAZAO_SOCIAL, UF, ID_ENTIDADE FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :valor"),
                   cliente->Value());
    // An unknown code clears name and state here before it is refused below, so the note does not
    // show the previous client's data next to it.
    n.FieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE"))->SetValue(C->IsEmpty() ? QVariant() : C->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    n.FieldByName(QStringLiteral("ESTADO_CLIENTE"))->SetValue(C->IsEmpty() ? QVariant() : C->FieldByName(QStringLiteral("UF"))->Value());
    // The note keeps its recipient's state: the item's nature is checked against it.
    if (!C->IsEmpty() && n.FieldByName(QStringLiteral("UF"))->IsNull())
        n.FieldByName(QStringLiteral("UF"))->SetValue(C->FieldByName(QStringLiteral("UF"))->Value());
    // A code without client has no entity, and no entity is active.
    if (C->IsEmpty() || EntidadeAtiva(C->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) != 1)
        Recusa(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
               ui::mtError, DBE_Codigo_Cliente);
    // A row is certain from here on, since Recusa has already left for an empty lookup.
    const double entidade = C->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat();
    // Tells whether the client's entity has a relationship of the given type code. One matching
    // row is enough, so the statement selects a constant and only emptiness is tested.
    auto relacao = [entidade](int tipo) {
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText(QStringLiteral(
            "SELECT 1 FROM VELDA_VEN.RELACIONAMENTO_ENTIDADE R JOIN VELDA_VEN.TIPO_ENTIDADE T "
            "ON T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE WHERE R.ID_ENTIDADE = :entidade AND T.CODIGO_TIPO_ENTIDADE = :tipo"));
        Q->ParamByName(QStringLiteral("entidade"))->SetAsFloat(entidade);
        Q->ParamByName(QStringLiteral("tipo"))->SetAsInteger(tipo);
        Q->Open();
        return !Q->IsEmpty();
    };
    // This setting takes precedence over the company's line of business: under METODO_A only
    // relationship type 9 opens the property, and the rules below are not reached.
    if (LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_A")) {
        propriedade(relacao(9));
        return;
    }
    // For FRIG and SOAP the property opens only if the entity has relationship type 5; for AGRI it
    // opens for any active client. With another value the label, edit, button and description are
    // hidden. For example, a FRIG company and a client with only type 9 leaves the property
    // closed, while the same client under METODO_A has it open.
    const QString ramo = RamoAtividadeEmpresa(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    if (ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP"))
        propriedade(relacao(5));
    else if (ramo == QLatin1String("AGRI"))
        propriedade(true);
    else
        for (ui::Control* c : std::initializer_list<ui::Control*>{Label_Propriedade_Rural, DBE_Propriedade_Rural,
                                                                  SB_Propriedade_Rural, DBT_Descricao_Propriedade})
            c->SetVisible(false);
}

// Links the note to an order of the same company and copies its date and sequence numbers. A blank
// number returns early and leaves the note as it is.
void TF_Nota_Avulsa_Detalhe::DBE_Numero_PedidoExit() {
    if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) return;
    data::Dataset& n = Nota();
    const QString numero = n.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString().trimmed();
    if (numero.isEmpty()) return;
    auto Q = std::make_unique<data::Query>(&Data_Base());
    // NVL matters here: in SQL a null status compared with NOT IN gives neither true nor false,
    // and the order would drop out. Turned into a blank it passes, so only F, C and R are
    // excluded. An order in one of those states is reported with the same message as one that does
    // not exist.
    Q->SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, DATA_EMISSAO FROM VELDA_VEN.PEDIDO WHERE NUMERO_PEDIDO = :numero "
        "AND CODIGO_EMPRESA = :empresa AND NVL(SITUACAO, ' ') NOT IN ('F', 'C', 'R')"));
    Q->ParamByName(QStringLiteral("numero"))->SetAsString(numero);
    Q->ParamByName(QStringLiteral("empresa"))->SetValue(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q->Open();
    if (Q->IsEmpty()) Recusa(QStringLiteral("Pedido inexistente!"), ui::mtError, DBE_Numero_Pedido);
    n.FieldByName(QStringLiteral("EMISSAO_PEDIDO"))->SetValue(Q->FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
    n.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(Q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    n.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetValue(Q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->Value());
}

// Shows the carrier's name and refuses a carrier whose entity is not active. Unlike the client,
// the carrier may be left blank.
void TF_Nota_Avulsa_Detalhe::DBE_TransportadoraExit() {
    if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) return;
    data::Dataset& n = Nota();
    const QVariant codigo = n.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value();
    // A carrier without an entity comes back with entity 0 instead of null, the same number used
    // below when no carrier is found.
    auto T = Busca(QStringLiteral("SELECT RAZAO_SOCIAL, NVL(ID_ENTIDADE, 0) ID_ENTIDADE FROM VELDA_VEN.TRANSPORTADORA "
                                  "WHERE SEQUENCIAL_TRANSPORTADORA = :valor"),
                   codigo);
    n.FieldByName(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"))->SetValue(T->IsEmpty() ? QVariant() : T->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
    // Null and 0 both count as no carrier and skip the check. Any other code is tested: an unknown
    // 77 has no row, so EntidadeAtiva is asked about entity 0, and any answer but 1 refuses it.
    if (codigo.isValid() && !codigo.isNull() && codigo.toDouble() != 0 &&
        EntidadeAtiva(T->IsEmpty() ? 0 : T->FieldByName(QStringLiteral("ID_ENTIDADE"))->AsFloat()) != 1)
        Recusa(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "),
               ui::mtError, DBE_Transportadora);
}

// The box text decides whether to look up, while the value searched for comes from the note field
// bound to it. An unknown port is not refused; it gets a Null description.
void TF_Nota_Avulsa_Detalhe::DBE_PortoExit() {
    if (DBE_Porto->Text().trimmed().isEmpty()) return;
    data::Dataset& n = Nota();
    n.FieldByName(QStringLiteral("DESC_PORTO"))->SetValue(
        Primeiro(*Busca(QStringLiteral("SELECT DESCRICAO FROM VELDA_VEN.PORTO WHERE SEQUENCIAL_PORTO = :valor"),
                        n.FieldByName(QStringLiteral("SEQUENCIAL_PORTO"))->Value())));
}

// Copies weights and plate from a weighing to the note, refusing one that is unknown or cancelled.
void TF_Nota_Avulsa_Detalhe::DBE_PesagemExit() {
    data::Dataset& n = Nota();
    data::Field* pesagem = n.FieldByName(QStringLiteral("ID_PESAGEM"));
    // Nothing is copied for a blank, read-only or unchanged weighing. Without the comparison, just
    // passing through the edit would overwrite weights or a plate corrected by hand after the
    // first copy.
    if (pesagem->IsNull() || DBE_Pesagem->ReadOnly() || pesagem->Value() == pesagemAnterior) return;
    auto P = Busca(QStringLiteral("SELECT CANCELADO, PESO_BRUTO, PESO_LIQUIDO, PLACA, UF_PLACA FROM VELDA_PEC.PESAGEM "
                                  "WHERE ID_PESAGEM = :valor"),
                   pesagem->Value());
    if (P->IsEmpty()) Recusa(QStringLiteral("Pesagem inválida ou não cadastrada no sistema!"), ui::mtError, DBE_Pesagem);
    // A cancelled weighing is also removed from the note, together with the plate and its state,
    // so that the refused number does not remain in the field. The clearing must come before the
    // abort.
    if (P->FieldByName(QStringLiteral("CANCELADO"))->AsInteger() == 1) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! Pesagem Balanção informada foi Cancelada."), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        for (const char* c : {"ID_PESAGEM", "PLACA_VEICULO", "UF_PLACA"}) n.FieldByName(QLatin1String(c))->Clear();
        if (DBE_Pesagem->CanFocus()) DBE_Pesagem->SetFocus();
        rtl::Abort();
    }
    // From here the weighing exists and is not cancelled. Its values replace those on the note,
    // nulls included; PLACA goes to the field called PLACA_VEICULO.
    n.FieldByName(QStringLiteral("PESO_LIQUIDO"))->SetValue(P->FieldByName(QStringLiteral("PESO_LIQUIDO"))->Value());
    n.FieldByName(QStringLiteral("PESO_BRUTO"))->SetValue(P->FieldByName(QStringLiteral("PESO_BRUTO"))->Value());
    n.FieldByName(QStringLiteral("PLACA_VEICULO"))->SetValue(P->FieldByName(QStringLiteral("PLACA"))->Value());
    n.FieldByName(QStringLiteral("UF_PLACA"))->SetValue(P->FieldByName(QStringLiteral("UF_PLACA"))->Value());
}

// Works from the text in the box. A blank code is accepted without a lookup, and an unknown one is
// refused with a warning.
void TF_Nota_Avulsa_Detalhe::DBE_Codigo_AtividadeExit() {
    const QString codigo = DBE_Codigo_Atividade->Text().trimmed();
    if (codigo.isEmpty()) return;
    auto A = Busca(QStringLiteral("SELECT DESCRICAO FROM VELDA_MAT.CODIGO_ATIVIDADE WHERE CODIGO_ATIVIDADE = :valor"), codigo);
    if (A->IsEmpty()) Recusa(QStringLiteral("Código Atividade não cadastrado!"), ui::mtWarning, DBE_Codigo_Atividade);
    // Reached only with a row found, because Recusa does not return.
    Nota().FieldByName(QStringLiteral("DESCRICAO_COD_ATIVIDADE"))->SetValue(A->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

// Describes the property typed, provided it belongs to the note's client. It does not refuse; a
// property that does not fit ends up without a description.
void TF_Nota_Avulsa_Detalhe::DBE_Propriedade_RuralExit() {
    if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) return;
    data::Dataset& n = Nota();
    if (n.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->IsNull()) return;
    // Only a property of the note's client is described.
    auto Q = std::make_unique<data::Query>(&Data_Base());
    // Property and client are matched through their common entity. If property 12 belongs to
    // entity 5 and the note's client is entity 8, no row comes back and the description becomes
    // Null, just as for a property that does not exist.
    Q->SQL().SetText(QStringLiteral(
        "SELECT P.DESCRICAO FROM VELDA_VEN.V_PROPRIEDADE_RURAL P, VELDA_FIN.CLIENTE C\n"
        " WHERE P.ID_PROPRIEDADE_RURAL = :propriedade AND C.CODIGO_CLIENTE = :cliente AND P.ID_ENTIDADE = C.ID_ENTIDADE"));
    Q->ParamByName(QStringLiteral("propriedade"))->SetValue(n.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->Value());
    Q->ParamByName(QStringLiteral("cliente"))->SetValue(n.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Q->Open();
    n.FieldByName(QStringLiteral("DESCRICAO"))->SetValue(Primeiro(*Q));
}

// Decides the note number after the species or series is left, relying on the values kept from
// when the note was opened.
void TF_Nota_Avulsa_Detalhe::NumeraNotaPorEspecieSerie() {
    if (!detalhe::EmEdicao(&lista_->Q_Nota_Saida)) return;
    data::Dataset& n = Nota();
    auto P = Busca(QStringLiteral("SELECT CONTROLA_NUMERACAO_NOTA FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :valor"),
                   n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    // Only a company whose parameter is exactly 1 has its numbers handled here. With no parameter
    // row, or any other value, the number on the note is left alone.
    if (P->IsEmpty() || P->FieldByName(QStringLiteral("CONTROLA_NUMERACAO_NOTA"))->AsInteger() != 1) return;
    const QString especie = n.FieldByName(QStringLiteral("ESPECIE"))->AsString();
    const QString serie = n.FieldByName(QStringLiteral("SERIE"))->AsString();
    // Back to the species and series the note opened with: its own number again.
    if (especie == especie_inicial && serie == serie_inicial) {
        n.FieldByName(QStringLiteral("NOTA_SAIDA"))->SetValue(nota_inicial);
        return;
    }
    // Any other pair is handed to the list form for a number. Say the note opened as series 1 with
    // number 500: changing to series 2 comes here, and going back to series 1 restores 500 above.
    lista_->PropoeNumeroLivre(n.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(), especie, serie);
}
