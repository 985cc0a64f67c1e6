<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Velmorant</name>
    <message>
        <source>:account:</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>:brelk_product:</source>
        <translation>Un producto de Velmorant</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enviar mensajes con Enter</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Conexión rechazada o tiempo de espera agotado. Verifique su conexión a internet e inténtelo de nuevo</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>Creando archivo único</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>Descomprimiendo</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>Descifrar</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>Descifrando</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>Cifrar</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>Cifrando</translation>
    </message>
    <message>
        <source>:error_sending_code:</source>
        <translation>Error enviando el código. Verifique su correo y conexión a internet</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>El código tiene una vigencia de 5 minutos. Por favor solicite el código nuevamente</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>Hemos terminado</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>General</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>Generando árbol de directorios</translation>
    </message>
    <message>
        <source>:go_back:</source>
        <translation>Regresar</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Acerca de Velmorant</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>Descifrar archivos</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>Cifrar archivos y carpetas</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>Agregando archivos a la unidad virtual ...</translation>
    </message>
    <message>
        <source>:hint_start_session:</source>
        <translation>Iniciando sesión...</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>Código inválido</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>No se pudo leer la imagen. Elija otra imagen.</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>Usuario o contraseña inválida.</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>No se pudieron generar las claves de la cuenta. No se registró nada; inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>Cambio de idioma</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>Selección de idioma</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>:login:</source>
        <translation>Ingresar</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>Yo</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>No</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>¿Aún sin cuenta? ¡Regístrese!</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>No se encontró ninguna cámara en este equipo.</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>El usuario introducido debió iniciar sesión de forma 'En línea' previamente.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Repita contraseña</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>Repetir</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>Buscar carpeta</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>Enviando código de validación</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>Mi nombre</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>Extraer de imagen</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>Ocultar en imagen</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>Esteganografía</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>:take_photo:</source>
        <translation>Tomar foto</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>Usuario creado exitosamente</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Usuario o email</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>Validando código</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>Un código de validación ha sido enviado a su correo electrónico. Por favor, escríbalo a continuación.</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>Necesitamos saber que eres tú</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Ingreso a Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Registro en Velmorant</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>Verifique su conexión para realizar esta operación.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>Unidades virtuales</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>quiere ser tu amigo.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant intentará ejecutarse. Pero para obtener resultados óptimos, </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>debe contar con una resolución mínima de 1024x768</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>La resolución de su pantalla es demasiado pequeña para Velmorant.</translation>
    </message>
    <message>
        <source>:who_are_you:</source>
        <translation>¿Quién eres?</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>Escribiendo ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>Sí</translation>
    </message>
</context>
</TS>
