/*
 * Sends a loading list as a trip to a monitoring web service, cancels such a trip, and writes
 * coloured progress lines to a log box. The trip is read from the database as nested generic
 * records (trip, deliveries, notes, items), whose field tables fix the names, kinds and order of
 * the XML elements. One writer turns a record into either the wire form or the copy that is kept.
 * Sending and cancelling both read the company's parameters first and stop there if the
 * integration is off or incomplete; later failures come back as text in mensagem.
 */
#include "integrations/monitoring/U_IntegracaoMonitoramento.h"

#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/net/Soap.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/RichEdit.h"

namespace {

// ---- The service's records -------------------------------------------------------------------------

struct TRegistro;

// One field's value; a field nobody filled keeps its kind's default (text empty, integer 0, Boolean
// False, and no object for decimals, date-times and lists).
struct TValor {
    // tipo decides which one of the value members below is read; the others keep their defaults.
    enum Tipo { Texto, Inteiro, Decimal, DataHora, Logico, Lista } tipo = Texto;
    // Matters for decimals and date-times, which start null until a setter gives them a value.
    // Texts and lists count as empty by their own content instead.
    bool nulo = false;
    QString texto;
    qint64 inteiro = 0;
    double decimal = 0;
    QDateTime dataHora;
    bool logico = false;
    // TRegistro is only declared at this point. std::vector accepts an incomplete element type as
    // long as the type is complete before the vector's members are used, so the definition of
    // TRegistro has to follow before any code that handles values.
    std::vector<TRegistro> lista;
};

// The fields are a vector and not a map because their order is the order of the XML elements.
struct TRegistro {
    QString tipo;
    std::vector<std::pair<QString, TValor>> campos;

    // Finds a field by name and returns a reference into the vector. A name missing from the table
    // raises instead of adding a field, so a misspelt name fails the trip rather than sending an
    // unknown element.
    TValor& operator[](const QString& nome) {
        for (auto& campo : campos)
            if (campo.first == nome) return campo.second;
        throw rtl::Exception(QStringLiteral("Campo %1 inexistente em %2").arg(nome, tipo));
    }
};

// Field lists of the service's types, in its order: T text, I integer, N decimal, D date-time, B Boolean,
// L list.
const char* const kViagem[] = {
    "T Identificador", "D EstimativaInicio", "D EstimativaFim", "I IdCliente", "I IdEmbarcador", "I IdUnidade",
    "T CNPJUnidade", "I IdCooperativa", "I IdTransportadora", "T CodigoOrigem", "T Origem", "T CodigoDestino",
    "T Destino", "I TemperaturaMinima", "I TemperaturaMaxima", "T Produto", "T Observacoes", "T Motorista",
    "T Placa", "T FoneMotorista", "T Tipo", "N Peso", "N Valor", "N Cubagem", "I ViagemPrioritaria", "L Entregas",
    "T NumeroOrdemCarregamento", "I QtdCaixas", "B PossuiOrdemEspecial", "D InicioCarregamento",
    "D FimCarregamento", "D InicioPreFrio"};
const char* const kEntrega[] = {
    "I Sequencia", "T Codigo", "T Referencia", "N Latitude", "N Longitude", "D EstimativaInicio",
    "D EstimativaFim", "N Peso", "N Cubagem", "N Valor", "T Endereco", "T Bairro", "T Cidade", "T TipoCliente",
    "L NotasFiscais", "I QtdCaixas", "I TempoEntrega", "T IniRecebManha", "T FimRecebManha", "T IniRecebTarde",
    "T FimRecebTarde"};
// The widest of the tables. Names listed here but not set by Notas, such as IdVendedor or
// NumeroOrdem, still go out with their default or as empty elements.
const char* const kNotaFiscal[] = {
    "I Sequencia", "T Numero", "I Serie", "T TipoOperacao", "T Referencia", "D EstimativaInicio",
    "D EstimativaFim", "N Peso", "N PesoLiquido", "N Cubagem", "N Valor", "T Observacoes", "T CodigoVendedor",
    "T CodigoPromotor", "T CodigoSupervisor", "T CodigoGerente", "T IdVendedor", "T NomeVendedor",
    "T FoneVendedor", "T EmailVendedor", "T NomeSupervisor", "T FoneSupervisor", "T EmailSupervisor",
    "T IdPromotor", "T NomePromotor", "T FonePromotor", "T EmailPromotor", "T IdGerente", "T NomeGerente",
    "T FoneGerente", "T EmailGerente", "L Itens", "I DivisaoEmpresarial", "T NumeroOrdem", "I QtdCaixas",
    "B OrdemEspecial", "I NumeroPedido"};
const char* const kItem[] = {
    "I Sequencia", "T Codigo", "T Descricao", "T Unidade", "N Quantidade", "N ValorUnitario", "N PesoUnitario",
    "N PesoTotalBruto", "N PesoTotalLiquido", "N PesoLiquidoUnitario", "N CubagemUnitaria", "T Lote",
    "D ValidoAte", "D FabricadoEm", "I DiasValidade"};
// The reply record: Chama fills it from the service's answer, and CopiaRetorno writes it back out
// as XML.
const char* const kRetorno2[] = {"I Id", "T Mensagem", "T Identificador"};

// Creates a record with every field of the table present, so the writer can emit the complete
// structure even where nothing was filled. The array is taken by reference so that its length is
// deduced. An entry is a kind letter, one space and the name: "N Peso" gives a decimal field
// called Peso.
template <size_t N>
TRegistro Novo(const QString& tipo, const char* const (&campos)[N]) {
    TRegistro r{tipo, {}};
    for (const char* c : campos) {
        TValor v;
        switch (c[0]) {
            case 'I': v.tipo = TValor::Inteiro; break;
            // Starting as null makes an unfilled decimal an empty element and not a 0, which the
            // service could read as a real value.
            case 'N': v.tipo = TValor::Decimal; v.nulo = true; break;
            case 'D': v.tipo = TValor::DataHora; v.nulo = true; break;
            case 'B': v.tipo = TValor::Logico; break;
            case 'L': v.tipo = TValor::Lista; break;
            default: v.tipo = TValor::Texto; break;
        }
        // The name begins after the kind letter and the space, hence the offset of 2.
        r.campos.emplace_back(QString::fromLatin1(c + 2), v);
    }
    return r;
}

// The setters do not check the field's kind: a text stored in an integer field would land in a
// member the writer does not read for it. The caller must match the letter in the table.
void Texto(TRegistro& r, const QString& campo, const QString& valor) { r[campo].texto = valor; }
void Inteiro(TRegistro& r, const QString& campo, qint64 valor) { r[campo].inteiro = valor; }
// Clearing nulo is what makes the value visible; with the flag still set, Escreve would write an
// empty element even though a number was stored. The same holds for DataHora.
void Decimal(TRegistro& r, const QString& campo, double valor) {
    r[campo].nulo = false;
    r[campo].decimal = valor;
}
void DataHora(TRegistro& r, const QString& campo, const QDateTime& valor) {
    r[campo].nulo = false;
    r[campo].dataHora = valor;
}

// Number texts always carry a point, whatever the workstation's separators; the session's own format
// settings are left alone.
rtl::TFormatSettings FormatoPonto() {
    // Both separators are set together, because on a workstation with Brazilian settings the
    // thousands separator is itself a point and would clash with the decimal one.
    rtl::TFormatSettings f = rtl::FormatSettings();
    f.DecimalSeparator = u'.';
    f.ThousandSeparator = u',';
    return f;
}

// A value written with one decimal, as the service takes sums.
double UmaCasa(double valor) {
    // Formats and parses with the same settings, so the result does not depend on the workstation:
    // 1234.56 becomes "1234.6" and then 1234.6.
    const rtl::TFormatSettings f = FormatoPonto();
    return rtl::StrToFloat(rtl::FormatFloat(QStringLiteral("0.0"), valor, f), f);
}

// The date-time value zero.
QDateTime DataZero() { return QDateTime(QDate(1899, 12, 30), QTime(0, 0)); }

// A null column is sent as the date-time value zero, a filled element, and not as an empty one.
QDateTime DataDe(const data::Field* campo) { return campo->IsNull() ? DataZero() : campo->AsDateTime(); }

// Coordinates are stored as text with a decimal point: " -23.55 " gives -23.55. Empty or
// unreadable text gives 0, so a client without coordinates does not stop the trip.
double Coordenada(const QString& texto) {
    double v = 0;
    return rtl::TryStrToFloat(texto.trimmed(), v, FormatoPonto()) ? v : 0;
}

// Also covers the double quote, which matters because the namespace is written inside an
// attribute.
QString Escapa(const QString& texto) {
    QString r = texto.toHtmlEscaped();
    return r;
}

// One record as XML: the copies' form (copia) or the wire's.
void Escreve(QString& xml, const TRegistro& r, const QString& nome, bool copia) {
    // nome comes from the caller and can differ from the record's own tipo; it is written
    // unescaped, so it must be a valid element name.
    xml += QLatin1Char('<') + nome + QLatin1Char('>');
    // Every field is written, filled or not, in table order.
    for (const auto& [campo, v] : r.campos) {
        QString valor;
        bool vazio = v.nulo;
        // A null field skips the switch altogether, so its default number or invalid date is not
        // formatted.
        if (!vazio) switch (v.tipo) {
                case TValor::Texto: valor = Escapa(v.texto); vazio = v.texto.isEmpty(); break;
                case TValor::Inteiro: valor = QString::number(v.inteiro); break;
                case TValor::Decimal: valor = rtl::FloatToStr(v.decimal, FormatoPonto()); break;
                case TValor::DataHora:
                    // The copy uses a blank between date and time, the wire a T and a closing Z.
                    valor = copia ? v.dataHora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                  : v.dataHora.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
                    break;
                case TValor::Logico:
                    // The wire needs the lower-case words of XML Schema; the capitalised ones
                    // appear in the copy alone.
                    valor = copia ? (v.logico ? QStringLiteral("True") : QStringLiteral("False"))
                                  : (v.logico ? QStringLiteral("true") : QStringLiteral("false"));
                    break;
                case TValor::Lista:
                    // Nested records take their own type as element name, so Entregas holds
                    // Entrega elements, each of which holds its NotasFiscais in the same way. The
                    // recursion ends at records without lists. Their XML is already escaped and
                    // must not pass through Escapa again.
                    vazio = v.lista.empty();
                    for (const TRegistro& item : v.lista) Escreve(valor, item, item.tipo, copia);
                    break;
            }
        // An empty text, a null value and an empty list all become a self-closed element, so the
        // service still finds each field in its place.
        if (vazio)
            xml += QLatin1Char('<') + campo + QStringLiteral("/>");
        else
            xml += QLatin1Char('<') + campo + QLatin1Char('>') + valor + QStringLiteral("</") + campo + QLatin1Char('>');
    }
    xml += QStringLiteral("</") + nome + QLatin1Char('>');
}

// The operation element: the login, then the arguments (records or plain values).
struct TArgumento {
    QString nome;
    QString texto;                      // a plain value
    // Takes precedence over texto when set. The pointer does not own the record, which must live
    // until Operacao has returned.
    const TRegistro* registro = nullptr;  // or a record
};

// Builds the operation element without an envelope. copia picks the form of the records only;
// login, password and plain values are written alike in both forms. The arguments keep the order
// of the vector.
QString Operacao(const QString& nome, const QString& ns, const QString& usuario, const QString& senha,
                 const std::vector<TArgumento>& argumentos, bool copia) {
    QString xml = QStringLiteral("<%1 xmlns=\"%2\">").arg(nome, Escapa(ns));
    xml += QStringLiteral("<Login>") + Escapa(usuario) + QStringLiteral("</Login>");
    // An empty password gives a self-closed element; EnviaViagemRavex relies on this to keep the
    // password out of the copy it stores.
    xml += senha.isEmpty() ? QStringLiteral("<Senha/>") : QStringLiteral("<Senha>") + Escapa(senha) + QStringLiteral("</Senha>");
    for (const TArgumento& a : argumentos) {
        if (a.registro)
            Escreve(xml, *a.registro, a.nome, copia);
        else if (a.texto.isEmpty())
            xml += QLatin1Char('<') + a.nome + QStringLiteral("/>");
        else
            xml += QLatin1Char('<') + a.nome + QLatin1Char('>') + Escapa(a.texto) + QStringLiteral("</") + a.nome + QLatin1Char('>');
    }
    xml += QStringLiteral("</") + nome + QLatin1Char('>');
    return xml;
}

// The program's own copy of an exchange: an envelope around the operation element.
QString Copia(const QString& operacao) {
    // Wraps only texts that are kept. Chama is given the bare operation element instead.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                          "<soap:Body>") +
           operacao + QStringLiteral("</soap:Body></soap:Envelope>\n");
}

// The copy is rebuilt from the parsed record and is not the reply as received, so anything the
// service sent beyond Id, Mensagem and Identificador does not show in it.
QString CopiaRetorno(const QString& operacao, const QString& ns, const TRegistro& retorno) {
    const QString nome = operacao + QStringLiteral("Response");
    QString xml = QStringLiteral("<%1 xmlns=\"%2\">").arg(nome, Escapa(ns));
    Escreve(xml, retorno, nome, true);
    xml += QStringLiteral("</") + nome + QLatin1Char('>');
    return Copia(xml);
}

// ---- Company parameters ----------------------------------------------------------------------------

struct TParametros {
    // Stays false when the company does not use this integration. The callers then leave without a
    // message, unlike the case of missing settings.
    bool ativo = false;
    QString url, usuario, senha, codigoCancelamento;
};

// Has three outcomes: ativo false and no message (nothing to do), ativo true with a message (a
// setting is missing), and ativo true without one (ready to call). The callers must test both the
// flag and the message.
TParametros LeParametros(int empresa, QString& mensagem) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral(
        "SELECT UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, WEB_SERVICE_URL, WEB_SERVICE_USUARIO,\n"
        "       WEB_SERVICE_SENHA, CODIGO_CANCELAMENTO\n"
        "  FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    Q.Open();
    TParametros p;
    // No parameter row, monitoring switched off or another layout all count as inactive, and
    // mensagem is left untouched.
    if (Q.IsEmpty() || Q.FieldByName(QStringLiteral("UTILIZA_MONITORAMENTO_VIAGEM"))->AsInteger() != 1 ||
        Q.FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString() != QLatin1String("R"))
        return p;
    p.ativo = true;
    p.url = Q.FieldByName(QStringLiteral("WEB_SERVICE_URL"))->AsString().trimmed();
    p.usuario = Q.FieldByName(QStringLiteral("WEB_SERVICE_USUARIO"))->AsString().trimmed();
    // Address and user are trimmed, but the password is taken exactly as stored, so blanks at its
    // ends are sent too.
    p.senha = Q.FieldByName(QStringLiteral("WEB_SERVICE_SENHA"))->AsString();
    p.codigoCancelamento = Q.FieldByName(QStringLiteral("CODIGO_CANCELAMENTO"))->AsString();
    // Only the first missing setting is reported, in the order address, user, password. The
    // cancellation code is not checked; when empty it goes out as an empty element.
    if (p.url.isEmpty())
        mensagem = QStringLiteral("URL do webservice não está parametrizado!");
    else if (p.usuario.isEmpty())
        mensagem = QStringLiteral("O Usuário do webservice não está parametrizado!");
    else if (p.senha.isEmpty())
        mensagem = QStringLiteral("A Senha do webservice não está parametrizado!");
    return p;
}

// ---- Building the trip -----------------------------------------------------------------------------

// The loading lists a trip covers: the list itself, or its transshipment lists when it has them.
const QString kRomaneiosCobertos = QStringLiteral(
    "(SELECT RT.SEQUENCIAL_ROMANEIO FROM VELDA_VEN.ROMANEIO RT\n"
    "  WHERE (RT.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(RT.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0)\n"
    "     OR (RT.SEQUENCIAL_ROMANEIO_MESTRE = :ROMANEIO AND RT.TRANSBORDO_CARGA = 1))");

// The items of one note, empty if the note has no items or its situation is not 'I'.
std::vector<TRegistro> Itens(double notaSaida) {
    data::Query Q(&Data_Base());
    // Subselect L brings the lots down to one row for each order and product before the join, so
    // an item drawn from three lots still appears once. It is left-joined to keep items without
    // lots; their dates are null and go out as the value zero. Production and expiry dates are the
    // earliest among the lots.
    Q.SQL().Add(QStringLiteral(
        "SELECT P.CODIGO_PRODUTO, P.DESCRICAO, UM.DESCRICAO UNIDADE, ISP.QUANTIDADE, ISP.VALOR_UNITARIO, ISP.PESO,\n"
        "       L.DATA_PRODUCAO, L.DATA_VALIDADE, L.DIAS_VALIDADE, L.PESO PESO_LOTE, L.PESO_EMBARQUE, L.TARA1, L.TARA2\n"
        "  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO ISP\n"
        "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = ISP.SEQUENCIAL_NOTA_SAIDA AND NS.SITUACAO = 'I'\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN VELDA_MAT.UNIDADE_MEDIDA UM ON UM.CODIGO_UNIDADE_MEDIDA = NVL(ISP.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA)\n"
        "  LEFT JOIN (SELECT IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO,\n"
        "                    MIN(LE.DATA_PRODUCAO) DATA_PRODUCAO, MIN(LE.DATA_VALIDADE) DATA_VALIDADE,\n"
        "                    TRUNC(MIN(LE.DATA_VALIDADE) - SYSDATE) DIAS_VALIDADE, NVL(SUM(LE.PESO), 0) PESO,\n"
        "                    SUM(CASE WHEN IP.MODO_EMBARQUE = 'B' THEN IP.QUANTIDADE_PESO_BRUTO\n"
        "                             ELSE NVL(IP.QUANTIDADE_PESO, 0) +\n"
        "                                  CASE WHEN PR.TIPO_CLASSIFICACAO = 'CCO' THEN 0\n"
        "                                       ELSE (NVL(PR.EMBALAGEM_INDIVIDUAL, 0) * NVL(PR.QUANTIDADE_EMBALAGEM, 0) +\n"
        "                                             NVL(EM.PESO, 0) + NVL(PR.TARA_PRODUCAO, 0)) * NVL(IP.QUANTIDADE_FATURAR, 0)\n"
        "                                  END\n"
        "                        END) PESO_EMBARQUE,\n"
        "                    SUM(LE.TARA_TOTAL) TARA1,\n"
        "                    SUM(NVL(LE.QUANTIDADE, 0) * NVL(PR.EMBALAGEM_INDIVIDUAL, 0) + NVL(EM.PESO, 0) +\n"
        "                        NVL(PR.EMBALAGEM_COLETIVA, 0)) TARA2\n"
        "               FROM VELDA_VEN.ITEM_PEDIDO IP\n"
        "               JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
        "               LEFT JOIN VELDA_VEN.EMBALAGEM EM ON EM.ID_EMBALAGEM = PR.ID_EMBALAGEM\n"
        "               LEFT JOIN VELDA_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO\n"
        "               LEFT JOIN VELDA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = IPL.ID_LOTE_ENTRADA\n"
        "              GROUP BY IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_PRODUTO) L\n"
        "    ON L.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND L.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO\n"
        " WHERE ISP.SEQUENCIAL_NOTA_SAIDA = :NOTA\n"
        " ORDER BY ISP.ID_ITEM_SAIDA_PRODUTO"));
    Q.ParamByName(QStringLiteral("NOTA"))->SetAsFloat(notaSaida);
    Q.Open();
    std::vector<TRegistro> itens;
    // Counts from 1 again for each note. The ordering by item id keeps the numbers the same when a
    // list is sent twice.
    int numero = 0;
    for (; !Q.Eof(); Q.Next()) {
        TRegistro item = Novo(QStringLiteral("Item"), kItem);
        // The peer's field is 8-bit.
        Inteiro(item, QStringLiteral("Sequencia"), quint8(++numero));
        Texto(item, QStringLiteral("Codigo"), Q.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString());
        Texto(item, QStringLiteral("Descricao"), Q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        Texto(item, QStringLiteral("Unidade"), Q.FieldByName(QStringLiteral("UNIDADE"))->AsString());
        Decimal(item, QStringLiteral("Quantidade"), Q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat());
        Decimal(item, QStringLiteral("ValorUnitario"), Q.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat());
        const double peso = Q.FieldByName(QStringLiteral("PESO"))->AsFloat();
        Decimal(item, QStringLiteral("PesoUnitario"), peso);
        Decimal(item, QStringLiteral("PesoTotalLiquido"), peso);
        const double pesoLote = Q.FieldByName(QStringLiteral("PESO_LOTE"))->AsFloat();
        const data::Field* tara1 = Q.FieldByName(QStringLiteral("TARA1"));
        // SUM is null only when none of the lots has a tare of its own; then the tare worked out
        // from the packaging is used. A recorded tare of zero is kept as zero.
        const double tara = tara1->IsNull() ? Q.FieldByName(QStringLiteral("TARA2"))->AsFloat() : tara1->AsFloat();
        // With lot weights the gross weight is tare plus lot weight: a tare of 5 and lots of 100
        // give 105. With no lot weight the shipping weight worked out from the order item is used
        // instead.
        Decimal(item, QStringLiteral("PesoTotalBruto"),
                pesoLote == 0 ? Q.FieldByName(QStringLiteral("PESO_EMBARQUE"))->AsFloat() : tara + pesoLote);
        // Set explicitly although the value is 0: a decimal nobody sets stays null and would go
        // out as an empty element.
        Decimal(item, QStringLiteral("PesoLiquidoUnitario"), 0);
        Decimal(item, QStringLiteral("CubagemUnitaria"), 0);
        // A single blank is not an empty text for Escreve, so the element goes out with content
        // and not self-closed.
        Texto(item, QStringLiteral("Lote"), QStringLiteral(" "));
        DataHora(item, QStringLiteral("FabricadoEm"), DataDe(Q.FieldByName(QStringLiteral("DATA_PRODUCAO"))));
        DataHora(item, QStringLiteral("ValidoAte"), DataDe(Q.FieldByName(QStringLiteral("DATA_VALIDADE"))));
        Inteiro(item, QStringLiteral("DiasValidade"), Q.FieldByName(QStringLiteral("DIAS_VALIDADE"))->AsInteger());
        itens.push_back(std::move(item));
    }
    return itens;
}

// The notes of one delivery: those of its place, or, for a delivery at the client's address, the client's
// orders without a place.
std::vector<TRegistro> Notas(double romaneio, const QVariant& localEntrega, const QVariant& cliente) {
    data::Query Q(&Data_Base());
    // The window maximum has no partition, so every note of this delivery gets the same estimate:
    // the latest delivery date, or departure date where the order has none. The inner joins leave
    // out notes without an order or whose order has no representative.
    Q.SQL().Add(QStringLiteral(
        "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SERIE, NS.PESO_BRUTO, NS.PESO_LIQUIDO, NS.VALOR_TOTAL,\n"
        "       NS.OBSERVACOES_CORPO, NS.OBSERVACOES_ADICIONAIS, PD.ORDEM_CARREGAMENTO, PD.CODIGO_REPRESENTANTE,\n"
        "       C.RAZAO_SOCIAL, RP.RAZAO_SOCIAL NOME_VENDEDOR, RP.FONE FONE_VENDEDOR, RP.E_MAIL EMAIL_VENDEDOR,\n"
        "       MAX(NVL(PD.DATA_ENTREGA, NS.DATA_SAIDA)) OVER () ESTIMATIVA\n"
        "  FROM VELDA_MAT.NOTA_SAIDA NS\n"
        "  JOIN VELDA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = PD.CODIGO_CLIENTE\n"
        "  JOIN VELDA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = PD.CODIGO_REPRESENTANTE\n"
        " WHERE NS.SITUACAO = 'I'\n"
        "   AND NS.SEQUENCIAL_ROMANEIO IN ") +
        kRomaneiosCobertos +
        QStringLiteral("\n"
                       "   AND ((:LOCAL_ENTREGA <> -1 AND PD.SEQUENCIAL_LOCAL_ENTREGA = :LOCAL_ENTREGA)\n"
                       "     OR (:LOCAL_ENTREGA = -1 AND PD.SEQUENCIAL_LOCAL_ENTREGA IS NULL AND PD.CODIGO_CLIENTE = :CLIENTE))\n"
                       " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA"));
    Q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    // -1 stands for "no place" in the query. A null parameter would make both comparisons unknown
    // in SQL, and no note would be found. This needs -1 to stay unused as a place number.
    Q.ParamByName(QStringLiteral("LOCAL_ENTREGA"))->SetAsFloat(localEntrega.isNull() ? -1 : localEntrega.toDouble());
    Q.ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cliente.toDouble());
    Q.Open();
    std::vector<TRegistro> notas;
    for (; !Q.Eof(); Q.Next()) {
        TRegistro n = Novo(QStringLiteral("NotaFiscal"), kNotaFiscal);
        // Takes the order's loading position, not a counter as in Itens, so two notes of the same
        // order carry the same number.
        Inteiro(n, QStringLiteral("Sequencia"), qint16(Q.FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->AsInteger()));
        Texto(n, QStringLiteral("Numero"), Q.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString());
        Inteiro(n, QStringLiteral("Serie"), Q.FieldByName(QStringLiteral("SERIE"))->AsInteger());
        Texto(n, QStringLiteral("TipoOperacao"), QStringLiteral("E"));
        Texto(n, QStringLiteral("Referencia"), Q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
        const QDateTime estimativa = DataDe(Q.FieldByName(QStringLiteral("ESTIMATIVA")));
        DataHora(n, QStringLiteral("EstimativaInicio"), estimativa);
        DataHora(n, QStringLiteral("EstimativaFim"), estimativa);
        Decimal(n, QStringLiteral("Peso"), Q.FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat());
        Decimal(n, QStringLiteral("PesoLiquido"), Q.FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat());
        Decimal(n, QStringLiteral("Valor"), Q.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat());
        Decimal(n, QStringLiteral("Cubagem"), 0);
        // The blank is added even when both remarks are empty, so this text is not empty either.
        Texto(n, QStringLiteral("Observacoes"), Q.FieldByName(QStringLiteral("OBSERVACOES_CORPO"))->AsString() +
                                                   QLatin1Char(' ') +
                                                   Q.FieldByName(QStringLiteral("OBSERVACOES_ADICIONAIS"))->AsString());
        Texto(n, QStringLiteral("CodigoVendedor"), Q.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsString());
        Texto(n, QStringLiteral("NomeVendedor"), Q.FieldByName(QStringLiteral("NOME_VENDEDOR"))->AsString());
        Texto(n, QStringLiteral("FoneVendedor"), Q.FieldByName(QStringLiteral("FONE_VENDEDOR"))->AsString());
        Texto(n, QStringLiteral("EmailVendedor"), Q.FieldByName(QStringLiteral("EMAIL_VENDEDOR"))->AsString());
        // These contacts are not read from the database; they get a blank so that their elements
        // have content, as with Lote.
        for (const char* campo : {"CodigoPromotor", "CodigoSupervisor", "CodigoGerente", "NomePromotor", "NomeSupervisor",
                                  "NomeGerente", "FonePromotor", "FoneSupervisor", "FoneGerente", "EmailPromotor",
                                  "EmailSupervisor", "EmailGerente"})
            Texto(n, QString::fromLatin1(campo), QStringLiteral(" "));
        Inteiro(n, QStringLiteral("DivisaoEmpresarial"), 1);
        // Runs one more query for each note while Q is still open; Itens uses a query object of
        // its own, so the position in Q is not disturbed.
        n[QStringLiteral("Itens")].lista = Itens(Q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
        notas.push_back(std::move(n));
    }
    return notas;
}

// Reads the header first, then the deliveries, and each delivery pulls in its notes and their
// items. The caller receives the whole tree by value, and nothing is written to the database.
TRegistro MontaViagem(double romaneio) {
    TRegistro viagem = Novo(QStringLiteral("Viagem"), kViagem);
    data::Query Q(&Data_Base());
    // Driver, contact and weighing are left joins, so a list without them is still found. Company,
    // region, postal code, city and parameters are inner joins: if one of them is missing, no row
    // comes back.
    Q.SQL().Add(QStringLiteral(
        "SELECT R.SEQUENCIAL_ROMANEIO, R.SEQUENCIAL_TRANSPORTADORA, R.PLACA_VEICULO, E.CGC, CD.CODIGO_MUNICIPIO_IBGE,\n"
        "       RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME NOME_REGIAO, PA.TEMPERATURA_MINIMA, PA.TEMPERATURA_MAXIMA,\n"
        "       PA.TIPO_MONITORAMENTO, F.NOME NOME_MOTORISTA, EN.TELEFONE FONE_MOTORISTA, PE.PESO_BRUTO\n"
        "  FROM VELDA_VEN.ROMANEIO R\n"
        "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        "  JOIN VELDA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA\n"
        "  JOIN VELDA_FIN.CEP CEP ON CEP.CEP = E.CEP\n"
        "  JOIN VELDA_FIN.CIDADE CD ON CD.ID_CIDADE = CEP.CODIGO_CIDADE\n"
        "  JOIN VELDA_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        "  LEFT JOIN VELDA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
        "  LEFT JOIN VELDA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "  LEFT JOIN VELDA_PEC.PESAGEM PE ON PE.ID_PESAGEM = R.ID_PESAGEM\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO"));
    Q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    Q.Open();
    // Both stay invalid until the first delivery is read, which is how the loop and the final
    // check tell "none yet" from a real date.
    QDateTime inicio, fim;
    // Without a header row the deliveries are not read either, and only the two estimates at the
    // end receive a value.
    if (!Q.IsEmpty()) {
        Texto(viagem, QStringLiteral("Identificador"), Q.FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString());
        Texto(viagem, QStringLiteral("CNPJUnidade"), Q.FieldByName(QStringLiteral("CGC"))->AsString());
        Inteiro(viagem, QStringLiteral("IdTransportadora"), Q.FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->AsInteger());
        Texto(viagem, QStringLiteral("CodigoOrigem"), Q.FieldByName(QStringLiteral("CODIGO_MUNICIPIO_IBGE"))->AsString());
        for (const char* campo : {"Origem", "Produto", "Observacoes"}) Texto(viagem, QString::fromLatin1(campo), QStringLiteral(" "));
        Texto(viagem, QStringLiteral("CodigoDestino"), Q.FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->AsString());
        Texto(viagem, QStringLiteral("Destino"), Q.FieldByName(QStringLiteral("NOME_REGIAO"))->AsString());
        Inteiro(viagem, QStringLiteral("TemperaturaMinima"), Q.FieldByName(QStringLiteral("TEMPERATURA_MINIMA"))->AsInteger());
        Inteiro(viagem, QStringLiteral("TemperaturaMaxima"), Q.FieldByName(QStringLiteral("TEMPERATURA_MAXIMA"))->AsInteger());
        Texto(viagem, QStringLiteral("Motorista"), Q.FieldByName(QStringLiteral("NOME_MOTORISTA"))->AsString());
        Texto(viagem, QStringLiteral("Placa"), Q.FieldByName(QStringLiteral("PLACA_VEICULO"))->AsString());
        Texto(viagem, QStringLiteral("FoneMotorista"), Q.FieldByName(QStringLiteral("FONE_MOTORISTA"))->AsString());
        Texto(viagem, QStringLiteral("Tipo"), Q.FieldByName(QStringLiteral("TIPO_MONITORAMENTO"))->AsString());
        Decimal(viagem, QStringLiteral("Peso"), Q.FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat());
        Decimal(viagem, QStringLiteral("Cubagem"), 0);

        // Every delivery carries the latest delivery (else departure) date over the trip's notes.
        data::Query D(&Data_Base());
        // Groups the notes into deliveries by place, or by client when the order has no place. The
        // prefix 'C' keeps the two apart: place 12 gives "12" and client 12 gives "C12". In
        // ESTIMATIVA the inner MAX works within a group and the outer one over all groups, so each
        // row carries the same date. The rows follow the loading order.
        D.SQL().Add(QStringLiteral(
            "SELECT NVL(TO_CHAR(PD.SEQUENCIAL_LOCAL_ENTREGA), 'C' || PD.CODIGO_CLIENTE) LOCAL,\n"
            "       MAX(PD.SEQUENCIAL_LOCAL_ENTREGA) SEQUENCIAL_LOCAL_ENTREGA, MAX(PD.CODIGO_CLIENTE) CODIGO_CLIENTE,\n"
            "       MAX(PD.ORDEM_CARREGAMENTO) SEQUENCIA,\n"
            "       MAX(CASE WHEN PD.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CGC ELSE LE.CODIGO_LOCAL END) CODIGO,\n"
            "       MAX(C.RAZAO_SOCIAL) REFERENCIA,\n"
            "       MAX(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LATITUDE ELSE LE.LATITUDE END) LATITUDE,\n"
            "       MAX(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.LONGITUDE ELSE LE.LONGITUDE END) LONGITUDE,\n"
            "       MAX(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.ENDERECO || ' ' || C.NUMERO\n"
            "                ELSE LE.ENDERECO || ' ' || LE.NUMERO END) ENDERECO,\n"
            "       MAX(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.BAIRRO ELSE LE.BAIRRO END) BAIRRO,\n"
            "       MAX(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN C.CIDADE ELSE LE.CIDADE END) CIDADE,\n"
            "       SUM(NS.VALOR_TOTAL) VALOR, SUM(NS.PESO_BRUTO) PESO,\n"
            "       MAX(MAX(NVL(PD.DATA_ENTREGA, NS.DATA_SAIDA))) OVER () ESTIMATIVA\n"
            "  FROM VELDA_MAT.NOTA_SAIDA NS\n"
            "  JOIN VELDA_VEN.PEDIDO PD ON PD.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
            "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = PD.CODIGO_CLIENTE\n"
            "  LEFT JOIN VELDA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PD.SEQUENCIAL_LOCAL_ENTREGA\n"
            " WHERE NS.SITUACAO = 'I'\n"
            "   AND PD.SEQUENCIAL_ROMANEIO IN ") +
            kRomaneiosCobertos +
            QStringLiteral("\n"
                           " GROUP BY NVL(TO_CHAR(PD.SEQUENCIAL_LOCAL_ENTREGA), 'C' || PD.CODIGO_CLIENTE)\n"
                           " ORDER BY SEQUENCIA"));
        D.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
        D.Open();
        double valor = 0;
        // The reference stays valid throughout the loop, because Novo has created all the trip's
        // fields and no field is added later; pushing deliveries grows only the list itself.
        std::vector<TRegistro>& entregas = viagem[QStringLiteral("Entregas")].lista;
        for (; !D.Eof(); D.Next()) {
            TRegistro e = Novo(QStringLiteral("Entrega"), kEntrega);
            Inteiro(e, QStringLiteral("Sequencia"), qint16(D.FieldByName(QStringLiteral("SEQUENCIA"))->AsInteger()));
            Texto(e, QStringLiteral("Codigo"), D.FieldByName(QStringLiteral("CODIGO"))->AsString());
            Texto(e, QStringLiteral("Referencia"), D.FieldByName(QStringLiteral("REFERENCIA"))->AsString());
            // Place and client coordinates come through the same column; the query has already
            // picked the place's when there is one.
            Decimal(e, QStringLiteral("Latitude"), Coordenada(D.FieldByName(QStringLiteral("LATITUDE"))->AsString()));
            Decimal(e, QStringLiteral("Longitude"), Coordenada(D.FieldByName(QStringLiteral("LONGITUDE"))->AsString()));
            const QDateTime estimativa = DataDe(D.FieldByName(QStringLiteral("ESTIMATIVA")));
            DataHora(e, QStringLiteral("EstimativaInicio"), estimativa);
            DataHora(e, QStringLiteral("EstimativaFim"), estimativa);
            Decimal(e, QStringLiteral("Peso"), UmaCasa(D.FieldByName(QStringLiteral("PESO"))->AsFloat()));
            Decimal(e, QStringLiteral("Cubagem"), 0);
            Decimal(e, QStringLiteral("Valor"), UmaCasa(D.FieldByName(QStringLiteral("VALOR"))->AsFloat()));
            Texto(e, QStringLiteral("Endereco"), D.FieldByName(QStringLiteral("ENDERECO"))->AsString());
            Texto(e, QStringLiteral("Bairro"), D.FieldByName(QStringLiteral("BAIRRO"))->AsString());
            Texto(e, QStringLiteral("Cidade"), D.FieldByName(QStringLiteral("CIDADE"))->AsString());
            // The place is handed over as a variant, not a number, so that Notas can tell a null
            // place from a numbered one and search by client instead.
            e[QStringLiteral("NotasFiscais")].lista =
                Notas(romaneio, D.FieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->Value(),
                      D.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
            // Adds the unrounded value and rounds once after the loop. Two deliveries of 10.04 go
            // out as 10.0 each, while the trip total is 20.08 and goes out as 20.1.
            valor += D.FieldByName(QStringLiteral("VALOR"))->AsFloat();
            // Takes the earliest and latest estimate of the deliveries. As the query gives each
            // row the same date, start and end come out equal.
            if (!inicio.isValid() || estimativa < inicio) inicio = estimativa;
            if (!fim.isValid() || estimativa > fim) fim = estimativa;
            // Moving spares a copy of the notes and items below the delivery; e must not be used
            // after this.
            entregas.push_back(std::move(e));
        }
        Decimal(viagem, QStringLiteral("Valor"), UmaCasa(valor));
    }
    // A trip without deliveries has no dates, so the value zero is sent in place of an empty
    // element.
    DataHora(viagem, QStringLiteral("EstimativaInicio"), inicio.isValid() ? inicio : DataZero());
    DataHora(viagem, QStringLiteral("EstimativaFim"), fim.isValid() ? fim : DataZero());
    return viagem;
}

// ---- The call --------------------------------------------------------------------------------------

QString AcaoSoap(const QString& ns, const QString& operacao) {
    // Puts exactly one slash between namespace and operation, whether or not the configured
    // address ends with one.
    return ns.endsWith(QLatin1Char('/')) ? ns + operacao : ns + QLatin1Char('/') + operacao;
}

// Sends a complete operation element and returns the reply as a Retorno2 record. Every problem
// leaves as an exception, from transport errors to an unusable reply; the public functions turn
// them into a message.
TRegistro Chama(const QString& url, const QString& operacao, const QString& corpo) {
    net::SoapClient cliente;
    cliente.url = url;
    net::SoapRequest pedido;
    // The configured address serves as namespace too, so it must be the same text that Operacao
    // wrote into the xmlns attribute of corpo.
    pedido.ns = url;
    pedido.operation = operacao;
    pedido.soapAction = AcaoSoap(url, operacao);
    pedido.rawBody = corpo.toUtf8();
    // Names the element that holds the password as secret for the SOAP layer; it has to match the
    // element name written by Operacao.
    pedido.secretElements = {QStringLiteral("Senha")};
    const net::SoapReply resposta = cliente.Call(pedido);
    QDomElement resultado = net::SoapChild(resposta.Result(), operacao + QStringLiteral("Result"));
    // Accepts a result element under another name by taking the first child of the response.
    if (resultado.isNull()) resultado = resposta.Result().firstChildElement();
    if (resultado.isNull()) throw rtl::Exception(QStringLiteral("Resposta sem retorno do serviço ") + operacao);
    TRegistro retorno = Novo(QStringLiteral("Retorno2"), kRetorno2);
    bool ok = false;
    const int id = net::SoapChildText(resultado, QStringLiteral("Id")).trimmed().toInt(&ok);
    // The Id tells an accepted trip (above 0) from a refused one, so a reply without a readable
    // number is treated as a failure and not as 0.
    if (!ok) throw rtl::Exception(QStringLiteral("Id inválido no retorno do serviço ") + operacao);
    Inteiro(retorno, QStringLiteral("Id"), id);
    Texto(retorno, QStringLiteral("Mensagem"), net::SoapChildText(resultado, QStringLiteral("Mensagem")));
    Texto(retorno, QStringLiteral("Identificador"), net::SoapChildText(resultado, QStringLiteral("Identificador")));
    return retorno;
}

QString Falha(const std::exception& e) {
    // The program's own exceptions carry their text as a QString; others offer only what(), whose
    // bytes are read in the local 8-bit encoding.
    const auto* r = dynamic_cast<const rtl::Exception*>(&e);
    return QStringLiteral("Falha no envio do XML. Erro: ") + (r ? r->Message() : QString::fromLocal8Bit(e.what()));
}

// An update of the loading list executed at once: committed when it went through; a refused one leaves
// nothing open behind it (a caller's own transaction is the caller's to end).
void ExecutaDeUmaVez(data::Query& Q) {
    try {
        Q.ExecSQL();
    } catch (...) {
        if (!Data_Base().InTransaction()) Data_Base().Rollback();
        // Passed on so that the calling function reports it in mensagem.
        throw;
    }
    Data_Base().CommitAtOnce();
}

// Stores both XML copies in either case. A protocolo above 0 marks the list 'A' with time, user
// and number; otherwise the status is 'P' and those three columns are cleared, so nothing remains
// from an earlier send.
void GravaEnvio(double romaneio, const QString& xmlEnvio, const QString& xmlRetorno, int protocolo) {
    data::Query Q(&Data_Base());
    if (protocolo > 0)
        Q.SQL().Add(QStringLiteral(
            "UPDATE VELDA_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = :XML_ENVIO, XML_RETORNO_MONITORAMENTO = :XML_RETORNO,\n"
            "       STATUS_MONITORAMENTO = 'A', DATA_ENVIO_MONITORAMENTO = :DATA, USUARIO_ENVIO_MONITORAMENTO = :USUARIO,\n"
            "       PROTOCOLO_ENVIO_MONI = :PROTOCOLO\n"
            " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
    else
        Q.SQL().Add(QStringLiteral(
            "UPDATE VELDA_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = :XML_ENVIO, XML_RETORNO_MONITORAMENTO = :XML_RETORNO,\n"
            "       STATUS_MONITORAMENTO = 'P', DATA_ENVIO_MONITORAMENTO = NULL, USUARIO_ENVIO_MONITORAMENTO = NULL,\n"
            "       PROTOCOLO_ENVIO_MONI = NULL\n"
            " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
    // Bound as memo because a trip with many notes gives a text far longer than an ordinary string
    // parameter is meant for.
    Q.ParamByName(QStringLiteral("XML_ENVIO"))->SetAsMemo(xmlEnvio);
    Q.ParamByName(QStringLiteral("XML_RETORNO"))->SetAsMemo(xmlRetorno);
    // The condition must match the one that chose the statement: DATA, USUARIO and PROTOCOLO exist
    // only in the version for an accepted trip.
    if (protocolo > 0) {
        // The server's clock is used, so the time does not depend on the workstation's.
        Q.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor());
        Q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
        Q.ParamByName(QStringLiteral("PROTOCOLO"))->SetAsInteger(protocolo);
    }
    Q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    ExecutaDeUmaVez(Q);
}

}  // namespace

// Reports through its output arguments: protocolo is -1 when nothing was sent or something failed,
// otherwise the Id the service returned, which may also mean a refusal. An empty mensagem together
// with -1 means the company does not use the integration. A database error while reading the
// parameters is not caught here and reaches the caller.
void EnviaViagemRavex(QString& xmlEnvio, QString& xmlRetorno, int& protocolo, QString& mensagem, int grava,
                      double sequencialRomaneio, int codigoEmpresa) {
    xmlEnvio.clear();
    xmlRetorno.clear();
    mensagem.clear();
    protocolo = -1;
    const TParametros p = LeParametros(codigoEmpresa, mensagem);
    if (!p.ativo || !mensagem.isEmpty()) return;
    // Held apart from protocolo until the loading list has been updated, so that the caller does
    // not see a number the database lacks.
    int aceito = -1;
    try {
        const TRegistro viagem = MontaViagem(sequencialRomaneio);
        const QString operacao = QStringLiteral("ImportarViagem");
        // The copy is made before the call, so the caller has the request even if the service
        // cannot be reached. It is built with an empty password, since this text is returned and
        // stored.
        xmlEnvio = Copia(Operacao(operacao, p.url, p.usuario, QString(), {{QStringLiteral("Viagem"), {}, &viagem}}, true));
        // The same trip record is written a second time, now in wire form and with the password.
        TRegistro retorno =
            Chama(p.url, operacao, Operacao(operacao, p.url, p.usuario, p.senha, {{QStringLiteral("Viagem"), {}, &viagem}}, false));
        xmlRetorno = CopiaRetorno(operacao, p.url, retorno);
        aceito = int(retorno[QStringLiteral("Id")].inteiro);
        // Built from number and text: Id 57 with "Importada" reads "57 - Importada".
        mensagem = QString::number(aceito) + QStringLiteral(" - ") + retorno[QStringLiteral("Mensagem")].texto;
        // Called for a refused trip too, so that the refusal and its XML are recorded. With grava
        // 0 the database is left alone.
        if (grava) GravaEnvio(sequencialRomaneio, xmlEnvio, xmlRetorno, aceito);
        protocolo = aceito;
    } catch (const std::exception& e) {
        // Only a trip the service accepted and the loading list recorded counts as sent.
        protocolo = -1;
        mensagem = Falha(e);
    }
}

// Follows the same course as EnviaViagemRavex, with plain values in place of a record and without
// returning a copy of the request. idViagem is the trip's number at the service, while
// identificador is the loading list's number as text.
void CancelaViagemRavex(int idViagem, const QString& identificador, const QString& cnpj, QString& mensagem, int grava,
                        int& protocolo, QString& xmlRetorno, int codigoEmpresa) {
    mensagem.clear();
    xmlRetorno.clear();
    protocolo = -1;
    const TParametros p = LeParametros(codigoEmpresa, mensagem);
    if (!p.ativo || !mensagem.isEmpty()) return;
    try {
        const QString operacao = QStringLiteral("CancelarViagem");
        // Written to the request in this order. The reason for cancelling is the code from the
        // company's parameters, not something the user chooses for the trip.
        const std::vector<TArgumento> argumentos = {{QStringLiteral("IdViagem"), QString::number(idViagem), nullptr},
                                                   {QStringLiteral("Identificador"), identificador, nullptr},
                                                   {QStringLiteral("Cnpj"), cnpj, nullptr},
                                                   {QStringLiteral("Anomalia"), p.codigoCancelamento, nullptr}};
        TRegistro retorno = Chama(p.url, operacao, Operacao(operacao, p.url, p.usuario, p.senha, argumentos, false));
        xmlRetorno = CopiaRetorno(operacao, p.url, retorno);
        // Set before the database update: if only the update fails, protocolo still holds the
        // service's answer and mensagem tells about the error.
        protocolo = int(retorno[QStringLiteral("Id")].inteiro);
        mensagem = QString::number(protocolo) + QStringLiteral(" - ") + retorno[QStringLiteral("Mensagem")].texto;
        // Only an Id above 0 marks the list as cancelled; after a refusal its status stays as it
        // was. The XML copies stored when the trip was sent are not touched.
        if (grava && protocolo > 0) {
            data::Query Q(&Data_Base());
            Q.SQL().Add(QStringLiteral(
                "UPDATE VELDA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'C', DATA_CANCELAMENTO_MONI = :DATA,\n"
                "       USUARIO_CANCELAMENTO_MONI = :USUARIO\n"
                " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
            Q.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor());
            Q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
            // MontaViagem sends the loading list's number as the trip's Identificador, so the text
            // converts straight back into the key: " 123 " gives 123. A text that is no number
            // would give 0.
            Q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(identificador.trimmed().toDouble());
            ExecutaDeUmaVez(Q);
        }
    } catch (const std::exception& e) {
        mensagem = Falha(e);
    }
}

void ExibeLogRavex(ui::RichEdit* memo, const QString& texto, ui::TColor cor) {
    // Callers without a log box may pass null; the line is then dropped.
    if (!memo) return;
    // The caret has to be at the end before the attributes are set: they apply to the selection,
    // so the new line takes the colour and the earlier lines keep theirs.
    memo->SetSelStart(memo->GetTextLen());
    memo->SelAttributes.Color = cor;
    // Black lines are plain; any other colour is bold as well, so those lines stand out.
    memo->SelAttributes.Style = cor == ui::clBlack ? ui::FontStyles(0) : ui::FontStyles(ui::fsBold);
    memo->Lines().Add(texto);
    if (memo->CanFocus()) memo->SetFocus();
    // Lets the new line be painted while a long send is still running. Other pending events are
    // handled here too, so the caller must be prepared for user input arriving in the middle of
    // its work.
    ui::Application::Instance().ProcessMessages();
}
