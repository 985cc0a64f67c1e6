<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>Velmorant</name>
    <message>
        <source>:brelk_product:</source>
        <translation>Velmorant 제품</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enter 키로 메시지 보내기</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>연결이 거부되었거나 대기 시간이 초과되었습니다. 인터넷 연결을 확인하고 다시 시도하세요</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>연락처</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>단일 파일 만드는 중</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>압축 해제 중</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>복호화</translation>
    </message>
    <message>
        <source>:decrypt_error_dna:</source>
        <translation>파일을 복호화할 수 없습니다. 내용을 읽을 수 없거나 DNA가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>복호화 중</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>다운로드 중</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>암호화</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>암호화 중</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>자주 묻는 질문</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>디렉터리 트리 만드는 중</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Velmorant 정보</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>파일 복호화</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>파일 및 폴더 암호화</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>가상 드라이브에 파일 추가 중 ...</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>파일 이름이 올바르지 않습니다.</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>언어 변경</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>언어 선택</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>불러오는 중...</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>나</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>아니요</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>해당 폴더에 파일을 저장할 수 없습니다.</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>폴더 선택</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>파일을 보낼 수 없습니다.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>보내는 중</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>이미지에서 꺼내기</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>이미지에 숨기기</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>스테가노그래피</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>지원</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>이 작업을 하려면 연결을 확인하세요.</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>가상 유닛</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>님이 친구가 되고 싶어 합니다.</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant를 실행해 보겠습니다. 하지만 최상의 결과를 얻으려면 </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>최소 1024x768 해상도가 필요합니다</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>화면 해상도가 Velmorant에 비해 너무 작습니다.</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>입력 중 ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>예</translation>
    </message>
</context>
</TS>
