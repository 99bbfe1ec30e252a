// The header fields of the return order entry: what leaving each code edit checks and fills.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/notes/returns/U_DevolucaoMercadoriaAssistente.h"

namespace {

using Parametros = std::initializer_list<std::pair<const char*, QVariant>>;

std::unique_ptr<data::Query> Consulta(const QString& sql, Parametros parametros) {
    auto q = std::make_unique<data::Query>(&Data_Base(), "Q_Cabecalho");
    q->SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros)
        if (data::Param* p = q->Params().FindParam(QString::fromLatin1(nome))) p->SetValue(valor);
    q->Open();
    return q;
}

// A code worth checking: filled and not 0.
bool Preenchido(data::Field* f) {
    const QString t = f->AsString().trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

[[noreturn]] void Recusa(const QString& mensagem, ui::TMsgDlgType tipo) {
    ui::MessageDlg(mensagem, tipo, {ui::mbOK});
    rtl::Abort();
}

void Foca(ui::Control* c) {
    try {
        if (c->CanFocus()) c->SetFocus();
    } catch (...) {
    }
}

}  // namespace

void TF_DevolucaoDigitacaoPedido::LigaSaidas() {
    DBEdit2->OnExit = [this](ui::Component& s) { DBEdit2Exit(s); };
    DBEdit7->OnExit = [this](ui::Component& s) { DBEdit7Exit(s); };
    dbEquipeVenda->OnExit = [this](ui::Component& s) { dbEquipeVendaExit(s); };
    DBEdit1->OnExit = [this](ui::Component& s) { DBEdit1Exit(s); };
    DBEdit4->OnExit = [this](ui::Component& s) { DBEdit4Exit(s); };
    DBEdit9->OnExit = [this](ui::Component& s) { DBEdit9Exit(s); };
    DBEdit3->OnExit = [this](ui::Component& s) { DBEdit3Exit(s); };
    DBEdit5->OnExit = [this](ui::Component& s) { DBEdit5Exit(s); };
    DBEdit6->OnExit = [this](ui::Component& s) { DBEdit6Exit(s); };
    DBEdit11->OnExit = [this](ui::Component& s) { DBEdit11Exit(s); };
}

void TF_DevolucaoDigitacaoPedido::AbreCreditoCliente() {
    data::Query& pedido = Pedido();
    Q_Credito_Cliente.Close();
    Q_Credito_Cliente.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        ->SetValue(pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Q_Credito_Cliente.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(pedido.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
    Q_Credito_Cliente.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    Q_Credito_Cliente.Open();
}

void TF_DevolucaoDigitacaoPedido::DBEdit2Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    if (!detalhe::EmEdicao(&pedido)) return;
    pedido.FieldByName(QStringLiteral("RAZAO_SOCIAL"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                                   QStringLiteral("CODIGO_EMPRESA"),
                                   pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()));
}

void TF_DevolucaoDigitacaoPedido::DBEdit7Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    if (!detalhe::EmEdicao(&pedido)) return;
    data::Field* codigo = pedido.FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"));
    data::Field* nome = pedido.FieldByName(QStringLiteral("REGIAO_VENDA"));
    if (VisualizarPedidos() != 0) {
        nome->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.REGIAO_VENDA"), QStringLiteral("NOME"),
                                       QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), codigo->Value()));
        return;
    }
    if (!Preenchido(codigo)) {
        nome->Clear();
        return;
    }
    auto q = Consulta(
        QStringLiteral(
            "SELECT RV.NOME FROM VELDA_FIN.REGIAO_VENDA RV\n"
            "  JOIN VELDA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA\n"
            " WHERE RV.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND RU.USUARIO = USER"),
        {{"REGIAO", codigo->Value()}});
    if (q->IsEmpty()) {
        // Not one of the user's regions: back to the edit, without a word.
        nome->Clear();
        rtl::Abort();
    }
    nome->SetValue(q->FieldByName(QStringLiteral("NOME"))->Value());
}

void TF_DevolucaoDigitacaoPedido::dbEquipeVendaExit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* codigo = pedido.FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(codigo) || !RegistroAlterado(&pedido)) return;
    auto q = Consulta(
        QStringLiteral("SELECT EV.ID_EQUIPE_VENDA, EV.DESCRICAO FROM VELDA_VEN.EQUIPE_VENDA EV\n"
                       "  JOIN VELDA_VEN.EQUIPE_VENDA_USUARIO EU ON EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA\n"
                       " WHERE EU.USUARIO = USER AND EV.CODIGO_EQUIPE_VENDA = :CODIGO"),
        {{"CODIGO", codigo->AsFloat()}});
    pedido.FieldByName(QStringLiteral("DESCRICAO_EQUIPE_VENDA"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    pedido.FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))
        ->SetValue(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("ID_EQUIPE_VENDA"))->Value());
}

void TF_DevolucaoDigitacaoPedido::DBEdit1Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* entidade = pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(entidade) || !RegistroAlterado(&pedido)) return;
    if (vFiltro_digitacao_pedido == QLatin1String("E")) {
        data::Field* equipe = pedido.FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"));
        auto q = Consulta(
            QStringLiteral(
                "SELECT R.CODIGO_REPRESENTANTE, R.NOME_FANTASIA FROM VELDA_FIN.REPRESENTANTE R\n"
                "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE\n"
                " WHERE E.CODIGO_ENTIDADE = :ENTIDADE\n"
                "   AND EXISTS (SELECT 1 FROM VELDA_VEN.EQUIPE_VENDA_MEMBRO M\n"
                "                 JOIN VELDA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = "
                "M.ID_EQUIPE_VENDA\n"
                "                 JOIN VELDA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA\n"
                "                WHERE M.CODIGO_ENTIDADE = E.CODIGO_ENTIDADE AND U.USUARIO = USER\n"
                "                  AND (:EQUIPE IS NULL OR EV.CODIGO_EQUIPE_VENDA = :EQUIPE))"),
            {{"ENTIDADE", entidade->Value()},
             {"EQUIPE", Preenchido(equipe) ? QVariant(equipe->AsFloat()) : QVariant()}});
        if (q->IsEmpty()) {
            ui::MessageDlg(
                QStringLiteral(
                    "Este representante não existe ou não está relacionado\r\ncom a Equipe de Venda "
                    "informada !"),
                ui::mtWarning, {ui::mbOK});
            if (!vRepresentanteDigitando) Foca(DBEdit1);
            rtl::Abort();
        }
        pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))
            ->SetValue(q->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value());
        pedido.FieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"))
            ->SetValue(q->FieldByName(QStringLiteral("NOME_FANTASIA"))->Value());
    } else if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        Q_Entidade.Close();
        Q_Entidade.ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(entidade->Value());
        Q_Entidade.Open();
        const QVariant id = Q_Entidade.IsEmpty()
                                ? QVariant()
                                : Q_Entidade.FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
        pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.REPRESENTANTE"),
                                       QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("ID_ENTIDADE"),
                                       id));
        pedido.FieldByName(QStringLiteral("NOME_FANTASIA_REPRESENTANTE"))
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.ENTIDADE"), QStringLiteral("NOME_FANTASIA"),
                                       QStringLiteral("ID_ENTIDADE"), id));
    }
    pedido.FieldByName(QStringLiteral("FORMA_PEDIDO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.REPRESENTANTE"), QStringLiteral("VENDA_PADRAO"),
                                   QStringLiteral("CODIGO_REPRESENTANTE"),
                                   pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()));
    PreparaDescontos();
}

void TF_DevolucaoDigitacaoPedido::DBEdit4Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* entidade = pedido.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(entidade) || !RegistroAlterado(&pedido)) return;
    Q_Cliente.Close();
    Q_Cliente.ParamByName(QStringLiteral("CODIGO_ENTIDADE"))->SetValue(entidade->Value());
    Q_Cliente.Open();
    const QVariant idEntidade =
        Q_Cliente.IsEmpty() ? QVariant() : Q_Cliente.FieldByName(QStringLiteral("ID_ENTIDADE"))->Value();
    const QVariant cliente =
        BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                        QStringLiteral("ID_ENTIDADE"), idEntidade);
    if (!Consulta(QStringLiteral("SELECT 1 FROM VELDA_VEN.PEDIDO WHERE CODIGO_CLIENTE = :CLIENTE\n"
                                 "   AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE)"),
                  {{"CLIENTE", cliente}})
             ->IsEmpty() &&
        ui::MessageDlg(
            QStringLiteral("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"),
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        rtl::Abort();
    auto bloqueio = Consulta(
        QStringLiteral("SELECT TIPO FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
                       " WHERE H.CODIGO_CLIENTE = :CLIENTE\n"
                       "   AND H.DATA = (SELECT MAX(H2.DATA) FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2\n"
                       "                  WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE)\n"
                       " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC"),
        {{"CLIENTE", cliente}});
    if (!bloqueio->IsEmpty() &&
        bloqueio->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("B"))
        Recusa(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"),
               ui::mtError);
    if (Consulta(QStringLiteral("SELECT 1 FROM VELDA_FIN.CLIENTE_REPRESENTANTE\n"
                                " WHERE CODIGO_CLIENTE = :CLIENTE AND CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                 {{"CLIENTE", cliente},
                  {"REPRESENTANTE", pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()}})
            ->IsEmpty())
        Recusa(QStringLiteral("Esse Cliente não é desse Representante!"), ui::mtError);

    pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(cliente);
    pedido.FieldByName(QStringLiteral("NOME_FANTASIA_CLIENTE"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.ENTIDADE"), QStringLiteral("NOME_FANTASIA"),
                                   QStringLiteral("ID_ENTIDADE"), idEntidade));
    PreparaDescontos();
    AbreCreditoCliente();

    const QVariant empresa = pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    const bool temSecao =
        !Q_Cliente.IsEmpty() && Q_Cliente.FieldByName(QStringLiteral("TEM_SECAO"))->AsInteger() > 0;
    if (!temSecao && pedido.FieldByName(QStringLiteral("NUMERO_TABELA"))->AsString().isEmpty()) {
        auto tabela = Consulta(
            QStringLiteral(
                "SELECT T.NUMERO_TABELA FROM VELDA_FIN.CLIENTE C\n"
                "  JOIN VELDA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
                " WHERE C.CODIGO_CLIENTE = :CLIENTE AND NVL(T.CANCELADO, 0) <> 1"),
            {{"CLIENTE", cliente}});
        if (!tabela->IsEmpty()) {
            const QVariant numero = tabela->FieldByName(QStringLiteral("NUMERO_TABELA"))->Value();
            pedido.FieldByName(QStringLiteral("NUMERO_TABELA"))->SetValue(numero);
            pedido.FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))
                ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.TABELA_PRECO"),
                                           QStringLiteral("DESCRICAO"), QStringLiteral("NUMERO_TABELA"),
                                           numero,
                                           QStringLiteral("CODIGO_EMPRESA = %1").arg(empresa.toInt())));
        }
        HabilitaEdit(DBEdit5, B_TabelaPreco, tabela->IsEmpty());
    }
    if (pedido.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->AsString().isEmpty()) {
        auto condicoes = Consulta(
            QStringLiteral("SELECT CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO\n"
                           "  FROM VELDA_VEN.CONDICAO_PAGAMENTO CP\n"
                           "  JOIN VELDA_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = "
                           "CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
                           "  JOIN VELDA_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = "
                           "CS.SEQUENCIAL_SITUACAO_CLIENTE\n"
                           " WHERE C.CODIGO_CLIENTE = :CLIENTE"),
            {{"CLIENTE", cliente}});
        if (condicoes->RecordCount() == 1) {
            pedido.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))
                ->SetValue(condicoes->FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->Value());
            pedido.FieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"))
                ->SetValue(condicoes->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        }
    }
    if (pedido.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsString().isEmpty()) {
        auto especies = Consulta(
            QStringLiteral(
                "SELECT EC.ID_ESPECIE_COBRANCA, E.DESCRICAO, NVL(EC.PADRAO, 0) PADRAO\n"
                "  FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE EC\n"
                "  JOIN VELDA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA\n"
                " WHERE EC.CODIGO_CLIENTE = :CLIENTE"),
            {{"CLIENTE", cliente}});
        especie_pagamento_cliente = especies->IsEmpty() ? 0 : 1;
        int padroes = 0;
        QVariant id, descricao;
        for (especies->First(); !especies->Eof(); especies->Next())
            if (especies->FieldByName(QStringLiteral("PADRAO"))->AsInteger() == 1) {
                ++padroes;
                id = especies->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->Value();
                descricao = especies->FieldByName(QStringLiteral("DESCRICAO"))->Value();
            }
        if (especie_pagamento_cliente == 1 && padroes == 1) {
            pedido.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetValue(id);
            pedido.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))->SetValue(descricao);
        }
    }
    if (pnlSecao->Visible() && DBEdit9->Enabled())
        Foca(DBEdit9);
    else if (DBEdit3->Enabled())
        Foca(DBEdit3);
}

void TF_DevolucaoDigitacaoPedido::DBEdit9Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* secao = pedido.FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(secao) || !RegistroAlterado(&pedido)) return;
    auto q = Consulta(
        QStringLiteral(
            "SELECT S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA\n"
            "  FROM VELDA_VEN.SECAO_COMERCIAL_CLIENTE SC\n"
            "  JOIN VELDA_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = SC.ID_SECAO_COMERCIAL\n"
            "  LEFT JOIN VELDA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO\n"
            " WHERE SC.CODIGO_CLIENTE = :CLIENTE AND SC.ID_SECAO_COMERCIAL = :SECAO"),
        {{"CLIENTE", pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()},
         {"SECAO", secao->Value()}});
    if (q->IsEmpty()) return;
    pedido.FieldByName(QStringLiteral("DESCRICAO_SECAO_COMERCIAL"))
        ->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    pedido.FieldByName(QStringLiteral("NUMERO_TABELA"))
        ->SetValue(q->FieldByName(QStringLiteral("NUMERO_TABELA"))->Value());
    pedido.FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))
        ->SetValue(q->FieldByName(QStringLiteral("DESCRICAO_TABELA"))->Value());
}

void TF_DevolucaoDigitacaoPedido::DBEdit3Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* categoria = pedido.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(categoria) || !RegistroAlterado(&pedido)) return;
    const QString agente = QStringLiteral(
        "EXISTS (SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR WHERE "
        "CR.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "C.SEQUENCIAL_CATEGORIA_PEDIDO AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE)");
    const QString cliente = QStringLiteral(
        "EXISTS (SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO_CLIENTE CC WHERE CC.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "C.SEQUENCIAL_CATEGORIA_PEDIDO AND CC.CODIGO_CLIENTE = :CLIENTE)");
    const int modo = vFiltroCategoriaVenda >= 0 && vFiltroCategoriaVenda <= 3 ? vFiltroCategoriaVenda : 0;
    const QString vinculo = modo == 0   ? agente
                            : modo == 1 ? cliente
                                        : QStringLiteral("(%1 OR %2)").arg(agente, cliente);
    if (Consulta(
            QStringLiteral(
                "SELECT 1 FROM VELDA_VEN.CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA "
                "AND ") +
                vinculo,
            {{"CATEGORIA", categoria->Value()},
             {"REPRESENTANTE", pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()},
             {"CLIENTE", pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}})
            ->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Essa Categoria não pertence a este Cliente ou Representante!"),
                       ui::mtWarning, {ui::mbOK});
        Foca(DBEdit3);
        rtl::Abort();
    }
    pedido.FieldByName(QStringLiteral("DESCRICAO_CATEGORIA"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria->Value()));
}

void TF_DevolucaoDigitacaoPedido::DBEdit5Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* numero = pedido.FieldByName(QStringLiteral("NUMERO_TABELA"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(numero) || !RegistroAlterado(&pedido)) return;
    const QVariant empresa = pedido.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
    if (Consulta(
            QStringLiteral("SELECT 1 FROM VELDA_VEN.TABELA_PRECO T\n"
                           "  JOIN VELDA_VEN.TABELA_PRECO_REPRESENTANTE TR ON TR.SEQUENCIAL_TABELA_PRECO = "
                           "T.SEQUENCIAL_TABELA_PRECO\n"
                           " WHERE T.NUMERO_TABELA = :NUMERO AND TR.CODIGO_REPRESENTANTE = :REPRESENTANTE") +
                (tabela_preco_descentralizada == 1 ? QStringLiteral(" AND T.CODIGO_EMPRESA = :EMPRESA")
                                                   : QString()),
            {{"NUMERO", numero->Value()},
             {"REPRESENTANTE", pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()},
             {"EMPRESA", empresa}})
            ->IsEmpty())
        Recusa(QStringLiteral("Essa Tabela de Preço não pertence a este Representante!"), ui::mtError);
    pedido.FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.TABELA_PRECO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("NUMERO_TABELA"), numero->Value(),
                                   QStringLiteral("CODIGO_EMPRESA = %1").arg(empresa.toInt())));
}

void TF_DevolucaoDigitacaoPedido::DBEdit6Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* codigo = pedido.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(codigo)) return;
    auto q = Consulta(
        QStringLiteral(
            "SELECT CP.DESCRICAO FROM VELDA_VEN.CONDICAO_PAGAMENTO CP\n"
            "  JOIN VELDA_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = "
            "CP.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
            "  JOIN VELDA_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE\n"
            " WHERE CP.CODIGO_CONDICAO_PAGAMENTO = :CODIGO AND C.CODIGO_CLIENTE = :CLIENTE"),
        {{"CODIGO", codigo->Value()},
         {"CLIENTE", pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}});
    if (q->IsEmpty())
        Recusa(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"), ui::mtError);
    pedido.FieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"))
        ->SetValue(q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

void TF_DevolucaoDigitacaoPedido::DBEdit11Exit(ui::Component&) {
    data::Query& pedido = Pedido();
    data::Field* especie = pedido.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"));
    if (!detalhe::EmEdicao(&pedido) || !Preenchido(especie) || !RegistroAlterado(&pedido)) return;
    if (especie_pagamento_cliente == 1) {
        if (Consulta(
                QStringLiteral(
                    "SELECT 1 FROM VELDA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE ID_ESPECIE_COBRANCA = :ESPECIE "
                    "AND CODIGO_CLIENTE = :CLIENTE"),
                {{"ESPECIE", especie->Value()},
                 {"CLIENTE", pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()}})
                ->IsEmpty())
            Recusa(QStringLiteral("Essa Espécie de Pagamento não é autorizada para este Cliente!"),
                   ui::mtError);
    } else if (Consulta(
                   QStringLiteral(
                       "SELECT 1 FROM VELDA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA = :ESPECIE "
                       "AND CODIGO_REPRESENTANTE = :REPRESENTANTE"),
                   {{"ESPECIE", especie->Value()},
                    {"REPRESENTANTE", pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()}})
                   ->IsEmpty()) {
        Recusa(QStringLiteral("Essa Espécie de Pagamento não é desse Representante!"), ui::mtError);
    }
    pedido.FieldByName(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.ESPECIE_COBRANCA"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("ID_ESPECIE_COBRANCA"), especie->Value()));
}
