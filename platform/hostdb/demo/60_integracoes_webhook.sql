-- The reclassification webhook of the integration console: API "CorvanaWebhooks" with its resource
-- "Reclassificacao". corvana-integracoes points the API's URL at its loopback stand-in of the service.

INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA)
  VALUES (23800, 'CorvanaWebhooks', 'http://127.0.0.1:9/', 'demo', 'demo-webhook');
INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, STORED_PROCEDURE)
  VALUES (23801, 23800, 'Reclassificacao', 'webhooks/reclassificacao');
